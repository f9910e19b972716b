/*
 * Records a world offset and rotation at creation and reapplies them at each update, following the
 * parent's position alone.
 */
#include "kit/transform/ConstrainedTransform.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace Zelmaron::Transforms {

void ConstrainedTransform::Register(Engine::TypeRegistry& types) {
    types.Component<ConstrainedTransform>("ConstrainedTransform")
        .Field("constrainPosition", &ConstrainedTransform::_constrainPosition)
        .Field("constrainRotation", &ConstrainedTransform::_constrainRotation);
}

namespace {
glm::vec3 PositionOf(const Engine::Transform* parent) { return parent ? parent->Position() : glm::vec3(0.0f); }
}  // namespace

void ConstrainedTransform::OnCreate() {
    Engine::Transform& own = GetTransform();
    // The parent is fixed here: after a later change of parent, the object still follows this one.
    _parent = Engine::Ref<Engine::Transform>(own.Parent());
    // With the parent at (1, 0, 0) and the object at (3, 2, 0) the offset is (2, 2, 0); a parent
    // moved to (5, 0, 0) puts the object at (7, 2, 0).
    _positionOffset = own.Position() - PositionOf(own.Parent());
    _rotationOffset = own.Rotation();
}

void ConstrainedTransform::OnUpdate() {
    Engine::Transform& own = GetTransform();
    if (_constrainPosition) own.SetPosition(PositionOf(_parent.Get()) + _positionOffset);
    if (_constrainRotation) own.SetRotation(_rotationOffset);
}

}  // namespace Zelmaron::Transforms
