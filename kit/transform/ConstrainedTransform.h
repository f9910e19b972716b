#pragma once
// Keeps its object at the world offset from its parent and at the world rotation it had when it
// was made, whatever the parent does, each every frame while enabled. The offset is in world axes:
// the parent's rotation and scale do not carry the object along.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class TypeRegistry;
class Transform;
}  // namespace Engine

namespace Zelmaron::Transforms {

class ConstrainedTransform final : public Engine::Component {
public:
    ConstrainedTransform() { TickOn(Engine::Tick::Update); }
    static void Register(Engine::TypeRegistry& types);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool _constrainPosition = true;
    bool _constrainRotation = true;
    glm::vec3 _positionOffset{0.0f};
    glm::quat _rotationOffset{1.0f, 0.0f, 0.0f, 0.0f};
    // The parent at creation; none (or gone) counts as the world's origin.
    Engine::Ref<Engine::Transform> _parent;
};

}  // namespace Zelmaron::Transforms
