/*
 * Turns a camera's fields and transform into the matrix that takes the world to clip space, and
 * keeps the RenderWorld's camera list in step with which cameras are enabled. Main reads that list
 * back, so a disabled camera is not found by it. The view offset enters through ViewPosition
 * alone, which ViewProjection uses instead of the transform's position.
 */
#include "engine/render/components/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ViewFit.h"
#include "engine/render/components/RenderWorld.h"

namespace Engine::Graphics {

void Camera::Register(TypeRegistry& types) {
    types.Component<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView_, Above{0, 179})
        .Field("nearClip", &Camera::nearClip_, Above{0})
        .Field("farClip", &Camera::farClip_, Above{0})
        .Field("isMain", &Camera::isMain_);
}

Camera* Camera::Main(Runtime& runtime) {
    const RenderWorld* world = runtime.FindSystem<RenderWorld>();
    return world ? world->MainCamera() : nullptr;
}

void Camera::OnEnable() { GetRuntime().GetSystem<RenderWorld>().AddCamera(*this); }
void Camera::OnDisable() { GetRuntime().GetSystem<RenderWorld>().RemoveCamera(*this); }

glm::vec3 Camera::ViewPosition() const { return GetTransform().Position() + viewOffset_; }

glm::mat4 Camera::ViewProjection(Render::Viewport viewport) const {
    const float aspect = viewport.height > 0 ? static_cast<float>(viewport.width) / static_cast<float>(viewport.height) : 1.0f;
    const float fov = Render::FitFovY(glm::radians(std::clamp(fieldOfView_, 1.0f, 179.0f)), aspect);
    const float nearZ = std::max(nearClip_, 1e-4f);
    // Keeps the depth range from collapsing or turning over: near 1 with far 0.5 gives far 2.
    const float farZ = std::max(farClip_, nearZ * 2.0f);
    // The camera looks along its +Z: a right-handed view of the mirrored world (z -> -z).
    const glm::vec3 p = ViewPosition();
    const glm::quat r = GetTransform().Rotation();
    const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    // Mirroring z negates the position's z and, for a rotation, the x and y of its axis. A turn of
    // 90 degrees about Y that takes +Z to +X becomes -90 degrees, which takes -Z to +X.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), glm::vec3(p.x, p.y, -p.z)) *
                                    glm::mat4_cast(glm::quat(r.w, -r.x, -r.y, r.z));
    return glm::perspective(fov, aspect, nearZ, farZ) * glm::inverse(cameraToWorld) * mirror;
}

}  // namespace Engine::Graphics
