/*
 * Registers the camera's file fields and finds the main camera by a depth-first walk from the
 * scene's roots, in which the first match wins.
 */
#include "engine/graphics/Camera.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace Engine::Graphics {

namespace {
Camera* FindMain(const Transform& t) {
    const GameObject& object = t.GetGameObject();
    // An inactive object hides its whole subtree, so an enabled main camera on one of its children
    // is not found either.
    if (!object.ActiveSelf()) return nullptr;
    if (auto* c = object.Get<Camera>(); c && c->IsMain() && c->Enabled()) return c;
    for (const Transform* child : t.Children()) {
        if (Camera* found = FindMain(*child)) return found;
    }
    return nullptr;
}
}  // namespace

void Camera::Register(TypeRegistry& types) {
    types.Component<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView_)
        .Field("nearClip", &Camera::nearClip_)
        .Field("farClip", &Camera::farClip_)
        .Field("isMain", &Camera::isMain_);
}

Camera* Camera::Main(const Runtime& runtime) {
    for (GameObject* root : runtime.Roots()) {
        if (Camera* found = FindMain(root->GetTransform())) return found;
    }
    return nullptr;
}

}  // namespace Engine::Graphics
