/*
 * Marks a camera pose in the scene and announces itself on the bus when created. Two helpers copy
 * position and rotation between the point and the scene's main camera, one in each direction; both
 * throw if there is no main camera.
 */
#include "camera/CameraPoint.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "camera/CameraMessages.h"
#include "kit/bus/MessageExtension.h"

namespace Code::Zelmaron::ZelmaronCamera {

namespace {
Engine::Transform& MainCamera(Engine::Runtime& runtime) {
    Engine::Graphics::Camera* camera = Engine::Graphics::Camera::Main(runtime);
    if (!camera) throw std::runtime_error("the scene has no main camera");
    return camera->GetTransform();
}
}  // namespace

void CameraPoint::Register(Engine::TypeRegistry& types) {
    types.Component<CameraPoint>("CameraPoint")
        .Field("disableRendererOnAwake", &CameraPoint::disableRendererOnAwake)
        .Field("cameraPointName", &CameraPoint::cameraPointName);
}

void CameraPoint::OnCreate() {
    if (disableRendererOnAwake) {
        // A point without a mesh renderer is fine: there is nothing to hide, and it is announced
        // all the same.
        if (auto* marker = Get<Engine::Graphics::MeshRenderer>()) marker->SetEnabled(false);
    }
    ::Zelmaron::MessageExtension::Publish(Messages::CameraPointMessage(this));
}

void CameraPoint::PointToCameraPosition() {
    const Engine::Transform& camera = MainCamera(GetRuntime());
    GetTransform().SetPosition(camera.Position());
    GetTransform().SetRotation(camera.Rotation());
}

// A CameraMain that is following with this camera sets its position again in the next late update.
void CameraPoint::CameraToPointPosition() {
    Engine::Transform& camera = MainCamera(GetRuntime());
    camera.SetPosition(GetTransform().Position());
    camera.SetRotation(GetTransform().Rotation());
}

}  // namespace Code::Zelmaron::ZelmaronCamera
