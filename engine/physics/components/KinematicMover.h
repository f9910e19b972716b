#pragma once
// Sample component: moves its transform by a constant world velocity (units per second of scaled
// time) every frame.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Physics {

class KinematicMover final : public Component {
public:
    KinematicMover() { TickOn(Tick::Update); }
    static void Register(TypeRegistry& types);

    const glm::vec3& Velocity() const { return velocity_; }
    void SetVelocity(const glm::vec3& velocity) { velocity_ = velocity; }

protected:
    void OnUpdate() override;

private:
    glm::vec3 velocity_{0.0f};
};

}  // namespace Engine::Physics
