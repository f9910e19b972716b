/*
 * Binds the graphics components and the material asset to the names their fields have in files,
 * with RegisterGraphicsTypes running every Register function here. It also holds the search for
 * the main camera and the mesh that a MeshFilter creates on demand.
 */
#include "engine/core/Runtime.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TextLabel.h"
#include "engine/io/TypeRegistry.h"

namespace Engine::Graphics {

// Registered as an asset, unlike the other types here, which are components.
void Material::Register(TypeRegistry& types) {
    types.Asset<Material>("Material")
        .Field("color", &Material::color)
        .Field("emission", &Material::emission)
        .Field("lit", &Material::lit)
        .Field("transparent", &Material::transparent);
}

void MeshFilter::Register(TypeRegistry& types) {
    // The file's "mesh" field fills primitive_; the generated mesh is not among the registered
    // fields.
    types.Component<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::primitive_);
}

Render::MeshData& MeshFilter::Generated() {
    // Created on the first call; later calls return the same mesh while generated_ holds it, so
    // edits through the reference build up.
    if (!generated_) generated_ = std::make_shared<Render::MeshData>();
    return *generated_;
}

void MeshRenderer::Register(TypeRegistry& types) {
    types.Component<MeshRenderer>("MeshRenderer").Field("material", &MeshRenderer::material_);
}

void Camera::Register(TypeRegistry& types) {
    types.Component<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView_)
        .Field("nearClip", &Camera::nearClip_)
        .Field("farClip", &Camera::farClip_)
        .Field("isMain", &Camera::isMain_);
}

namespace {
Camera* FindMain(const Transform& t) {
    const GameObject& object = t.GetGameObject();
    if (!object.ActiveSelf()) return nullptr;
    // The object itself is tested before its children, so a parent's camera wins over one further
    // down.
    if (auto* c = object.Get<Camera>(); c && c->IsMain() && c->Enabled()) return c;
    for (const Transform* child : t.Children()) {
        if (Camera* found = FindMain(*child)) return found;
    }
    return nullptr;
}
}  // namespace

Camera* Camera::Main(const Runtime& runtime) {
    // Roots are searched in the runtime's order, so with two main cameras under different roots
    // the earlier root decides. The result is null when no active object has an enabled camera
    // marked main.
    for (GameObject* root : runtime.Roots()) {
        if (Camera* found = FindMain(root->GetTransform())) return found;
    }
    return nullptr;
}

void Light::Register(TypeRegistry& types) {
    types.Component<Light>("Light")
        .Field("color", &Light::color_)
        .Field("intensity", &Light::intensity_)
        .Field("ambient", &Light::ambient_);
}

void TextLabel::Register(TypeRegistry& types) {
    types.Component<TextLabel>("TextLabel")
        .Field("text", &TextLabel::text_)
        .Field("size", &TextLabel::size_)
        .Field("color", &TextLabel::color_);
}

void RegisterGraphicsTypes(TypeRegistry& types) {
    Material::Register(types);
    MeshFilter::Register(types);
    MeshRenderer::Register(types);
    Camera::Register(types);
    Light::Register(types);
    TextLabel::Register(types);
}

}  // namespace Engine::Graphics
