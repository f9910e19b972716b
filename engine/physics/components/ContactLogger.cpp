/*
 * Subscribes to all four contact streams of each collider the object has when OnCreate runs, and
 * writes a log line per event. With several colliders on the object, each one reports its own
 * contacts.
 */
#include "engine/physics/components/ContactLogger.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/physics/components/Collider.h"

namespace Engine::Physics {

void ContactLogger::Register(TypeRegistry& types) { types.Component<ContactLogger>("ContactLogger"); }

void ContactLogger::OnCreate() {
    std::vector<Collider*> colliders;
    GetGameObject().GetAll<Collider>(colliders);
    if (colliders.empty()) Log::Warning("ContactLogger on '" + GetGameObject().Name() + "': the object has no collider");
    for (Collider* collider : colliders) {
        // Copied by value into each handler, since this local ends with the loop pass while the
        // subscriptions live on in Disposables().
        auto log = [this](const char* what, const Collider* other) {
            // Subscriptions stay in place while the logger is disabled, so the check is made per
            // event.
            if (IsActiveAndEnabled()) Log::Info(std::string(what) + " " + GetGameObject().Name() + " " + other->GetGameObject().Name());
        };
        Disposables().Add(collider->OnCollisionEnter().Subscribe([log](const Collision& c) { log("contact enter", c.Other()); }));
        Disposables().Add(collider->OnCollisionExit().Subscribe([log](const Collision& c) { log("contact exit", c.Other()); }));
        Disposables().Add(collider->OnTriggerEnter().Subscribe([log](Collider* other) { log("trigger enter", other); }));
        Disposables().Add(collider->OnTriggerExit().Subscribe([log](Collider* other) { log("trigger exit", other); }));
    }
}

}  // namespace Engine::Physics
