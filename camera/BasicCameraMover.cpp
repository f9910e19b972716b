/*
 * Composes the camera's pose from a smoothed target position and an offset held in the frame of
 * the point's parent. Move advances the spring and the swing and then places the camera; Rotate
 * only reads that state, so it belongs after Move, with the same point.
 */
#include "camera/BasicCameraMover.h"

#include "camera/SmoothFollow.h"
#include "engine/core/Runtime.h"

namespace Code::Zelmaron::ZelmaronCamera {

namespace {

// The frame a point is placed in: its parent's world position and rotation (the world's for a
// point without a parent).
CameraPose FrameOf(const Engine::Transform& point) {
    const Engine::Transform* parent = point.Parent();
    return parent ? CameraPose{parent->Position(), parent->Rotation()} : CameraPose{};
}

// Undoes the frame's translation, then its rotation; Aim applies the reverse. With no rotation and
// origin (0, 0, 10), a camera at (0, 3, 4) gets the offset (0, 3, -6).
CameraPose ToFrame(const glm::vec3& origin, const glm::quat& rotation, const CameraPose& world) {
    const glm::quat inverse = glm::inverse(rotation);
    return {inverse * (world.position - origin), glm::normalize(inverse * world.rotation)};
}

CameraPose Offset(const Engine::Transform& point) {
    const CameraPose frame = FrameOf(point);
    return ToFrame(frame.position, frame.rotation, {point.Position(), point.Rotation()});
}

}  // namespace

glm::vec3 BasicCameraMover::Origin(const Engine::Transform& point) const {
    // Progress 0 gives the parent's real position, progress 1 the spring's target.
    return _swing.Active() ? glm::mix(FrameOf(point).position, _target, _swing.Progress()) : _target;
}

CameraPose BasicCameraMover::Aim(const Engine::Transform& point) const {
    const glm::quat frame = FrameOf(point).rotation;
    const CameraPose offset = _swing.Aim(Offset(point));
    return {Origin(point) + frame * offset.position, glm::normalize(frame * offset.rotation)};
}

void BasicCameraMover::Move(const ICameraPoint& cameraPoint, const IMoveSettings& settings) {
    Engine::Transform* camera = _camera.Get();
    const Engine::Transform* point = cameraPoint.Transform();
    if (!camera || !point) return;
    const float dt = camera->GetRuntime().GetTime().DeltaTime();
    const CameraPose frame = FrameOf(*point);
    // Starting the target on the parent leaves the spring no distance to close on the first call.
    if (!_lastPoint) {
        _target = frame.position;
    } else if (point != _lastPoint) {
        // From the camera's pose as it is, relative to the target where it is.
        _swing.Start(ToFrame(frame.position, frame.rotation, {camera->Position(), camera->Rotation()}), Offset(*point),
                     settings.MaxSpeed());
    }
    _lastPoint = point;
    _target = SmoothDamp(_target, frame.position, _cameraVelocity, settings.TravelTime(), settings.MaxSpeed(), dt);
    // Target and swing are both stepped before Aim reads them, so the position belongs to this
    // frame.
    _swing.Advance(dt);
    camera->SetPosition(Aim(*point).position);
}

void BasicCameraMover::Rotate(const ICameraPoint& cameraPoint, const IMoveSettings& settings) {
    Engine::Transform* camera = _camera.Get();
    const Engine::Transform* point = cameraPoint.Transform();
    if (!camera || !point) return;
    const glm::quat aim = Aim(*point).rotation;
    // A swing already eases the rotation, so blending on top would make it lag behind the
    // position.
    if (_swing.Active()) {
        camera->SetRotation(aim);
        return;
    }
    const float dt = camera->GetRuntime().GetTime().DeltaTime();
    camera->SetRotation(BlendRotation(camera->Rotation(), aim, settings.RotationLerp(), dt));
}

}  // namespace Code::Zelmaron::ZelmaronCamera
