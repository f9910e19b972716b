#pragma once
// Pins its object to the world position and rotation it had when it was made, each every frame
// while enabled.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Zelmaron::Transforms {

class FixedTransform final : public Engine::Component {
public:
    FixedTransform() { TickOn(Engine::Tick::Update); }
    static void Register(Engine::TypeRegistry& types);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool constrainPosition = true;
    bool constrainRotation = true;
    glm::vec3 _initialPosition{0.0f};
    glm::quat _initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Zelmaron::Transforms
