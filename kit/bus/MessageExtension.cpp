/*
 * Resolves the bus anew on each call instead of caching it.
 */
#include "kit/bus/MessageExtension.h"

#include "engine/core/Runtime.h"

namespace Zelmaron {

Engine::Rx::MessageBroker& MessageExtension::Bus() { return Engine::Runtime::Current().Bus(); }

}  // namespace Zelmaron
