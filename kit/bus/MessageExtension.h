#pragma once
// The kit's publish helper: publishes a message on the global bus.
#include <type_traits>

#include "engine/rx/MessageBroker.h"
#include "kit/bus/IMessage.h"

namespace Zelmaron {

struct MessageExtension {
    template <class T>
        requires std::is_base_of_v<IMessage, T>
    static void Publish(const T& message) {
        Engine::Rx::MessageBroker::Default().Publish(message);
    }

    template <class T>
    static Engine::Rx::Observable<T> Receive() {
        return Engine::Rx::MessageBroker::Default().Receive<T>();
    }
};

}  // namespace Zelmaron
