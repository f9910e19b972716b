#pragma once
// The kit's publish helper: publishes on, and receives from, the bus of the runtime that runs on
// this thread.
#include <type_traits>

#include "engine/rx/MessageBroker.h"
#include "kit/bus/IMessage.h"

namespace Zelmaron {

struct MessageExtension {
    // The active runtime's bus; std::logic_error when no runtime runs on this thread.
    static Engine::Rx::MessageBroker& Bus();

    template <class T>
        requires std::is_base_of_v<IMessage, T>
    static void Publish(const T& message) {
        Bus().Publish(message);
    }

    template <class T>
    static Engine::Rx::Observable<T> Receive() {
        return Bus().Receive<T>();
    }
};

}  // namespace Zelmaron
