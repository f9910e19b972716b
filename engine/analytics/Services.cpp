/*
 * Wires the three services to one shared outbox and keeps a non-owning pointer to the active
 * instance, which a replaced instance leaves alone when destroyed.
 */
#include "engine/analytics/Services.h"

namespace Engine::Analytics {
namespace {

Services* active = nullptr;

}  // namespace

Services::Services(Store::KeyValueStore* store, Clock clock)
    : outbox_(store, std::move(clock)), social_(outbox_), progression_(outbox_), events_(outbox_) {}

Services::~Services() {
    if (active == this) active = nullptr;
}

Services* Services::Active() { return active; }

void Services::SetActive(Services* services) { active = services; }

}  // namespace Engine::Analytics
