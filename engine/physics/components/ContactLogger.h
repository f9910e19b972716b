#pragma once
// Debug component: logs one info line per contact enter or exit of its object's colliders,
// "contact enter Hero Road1" for solid pairs and "trigger exit Hero Gate" for trigger pairs (own
// object first), so a trace shows contacts in the order they happened.
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Physics {

class ContactLogger final : public Component {
public:
    static void Register(TypeRegistry& types);

protected:
    void OnCreate() override;
};

}  // namespace Engine::Physics
