/*
 * Steps the camera Transform towards a camera point's pose, position through SmoothDamp and
 * rotation through BlendRotation, and does nothing for a call in which the camera or the point's
 * Transform is missing.
 */
#include "camera/BasicCameraMover.h"

#include "camera/SmoothFollow.h"
#include "engine/core/Runtime.h"

namespace Code::Zelmaron::ZelmaronCamera {

void BasicCameraMover::Move(const ICameraPoint& cameraPoint, const IMoveSettings& settings) {
    Engine::Transform* camera = _camera.Get();
    const Engine::Transform* point = cameraPoint.Transform();
    if (!camera || !point) return;
    const float dt = camera->GetRuntime().GetTime().DeltaTime();
    // _cameraVelocity is read and updated here, so it carries the speed from one frame to the
    // next; resetting it between calls would make the follow start from rest every frame.
    camera->SetPosition(
        SmoothDamp(camera->Position(), point->Position(), _cameraVelocity, settings.TravelTime(), settings.MaxSpeed(), dt));
}

void BasicCameraMover::Rotate(const ICameraPoint& cameraPoint, const IMoveSettings& settings) {
    Engine::Transform* camera = _camera.Get();
    const Engine::Transform* point = cameraPoint.Transform();
    if (!camera || !point) return;
    const float dt = camera->GetRuntime().GetTime().DeltaTime();
    camera->SetRotation(BlendRotation(camera->Rotation(), point->Rotation(), settings.RotationLerp(), dt));
}

}  // namespace Code::Zelmaron::ZelmaronCamera
