/*
 * Records the world pose at creation and writes it back at each update, undoing moves made in
 * between.
 */
#include "kit/transform/FixedTransform.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace Zelmaron::Transforms {

void FixedTransform::Register(Engine::TypeRegistry& types) {
    types.Component<FixedTransform>("FixedTransform")
        .Field("constrainPosition", &FixedTransform::constrainPosition)
        .Field("constrainRotation", &FixedTransform::constrainRotation);
}

void FixedTransform::OnCreate() {
    _initialPosition = GetTransform().Position();
    _initialRotation = GetTransform().Rotation();
}

void FixedTransform::OnUpdate() {
    // The flags are read at each update, so turning one back on returns the object to its recorded
    // pose, not its current one.
    if (constrainPosition) GetTransform().SetPosition(_initialPosition);
    if (constrainRotation) GetTransform().SetRotation(_initialRotation);
}

}  // namespace Zelmaron::Transforms
