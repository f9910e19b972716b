/*
 * Numbers message types from 0, uniquely across threads, for all brokers.
 */
#include "engine/rx/MessageBroker.h"

#include <atomic>

namespace Engine::Rx {

std::size_t MessageBroker::NextSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

}  // namespace Engine::Rx
