/*
 * Shifts the object each frame by velocity times delta time: 5 units per second over 0.02 s gives
 * 0.1.
 */
#include "engine/physics/components/KinematicMover.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace Engine::Physics {

void KinematicMover::Register(TypeRegistry& types) {
    types.Component<KinematicMover>("KinematicMover").Field("velocity", &KinematicMover::velocity_);
}

void KinematicMover::OnUpdate() {
    // Returns before SetPosition, so a mover at rest leaves its transform unwritten.
    if (velocity_ == glm::vec3(0.0f)) return;
    Transform& t = GetTransform();
    t.SetPosition(t.Position() + velocity_ * GetRuntime().GetTime().DeltaTime());
}

}  // namespace Engine::Physics
