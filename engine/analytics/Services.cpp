/*
 * Builds the outbox before the services that receive it; member declaration order guarantees this.
 */
#include "engine/analytics/Services.h"

namespace Engine::Analytics {

Services::Services(Store::KeyValueStore* store, Clock clock)
    : outbox_(store, std::move(clock)), social_(outbox_), progression_(outbox_), events_(outbox_) {}

Services::~Services() = default;

}  // namespace Engine::Analytics
