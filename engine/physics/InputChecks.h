#pragma once
// Argument checks of the physics API. Each throws std::invalid_argument naming the call and field.
#include "engine/physics/PhysicsTypes.h"

namespace Engine::Physics {

void CheckPose(const Pose& pose, const char* call);
void CheckColliderDesc(const ColliderDesc& desc, const char* call);
void CheckBodyDesc(const BodyDesc& desc, const char* call);
void CheckMass(float mass, const char* call);
void CheckFinite(glm::vec3 v, const char* call, const char* field);

}  // namespace Engine::Physics
