/*
 * Copies the position of a referenced transform onto its own, once at creation and again in each
 * late update, both through Follow.
 */
#include "camera/CameraTargetFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"

namespace Code::Zelmaron::ZelmaronCamera {

void CameraTargetFollower::Register(Engine::TypeRegistry& types) {
    types.Component<CameraTargetFollower>("CameraTargetFollower").Field("target", &CameraTargetFollower::target);
}

void CameraTargetFollower::OnCreate() {
    if (!target) Engine::Log::Warningf("CameraTargetFollower on '{}' has no target: its points stay where they are",
                                       GetGameObject().Name());
    // Takes up the target's position at once instead of waiting for the first late update.
    Follow();
}

void CameraTargetFollower::Follow() {
    if (const Engine::Transform* t = target.Get()) GetTransform().SetPosition(t->Position());
}

}  // namespace Code::Zelmaron::ZelmaronCamera
