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

void Material::Register(TypeRegistry& types) {
    types.Asset<Material>("Material")
        .Field("color", &Material::color)
        .Field("emission", &Material::emission)
        .Field("lit", &Material::lit)
        .Field("transparent", &Material::transparent);
}

void MeshFilter::Register(TypeRegistry& types) {
    types.Component<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::primitive_);
}

Render::MeshData& MeshFilter::Generated() {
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

Camera* Camera::Main(const Runtime& runtime) {
    for (GameObject* root : runtime.Roots()) {
        for (Camera* c : root->GetAllInChildren<Camera>()) {
            if (c->isMain_ && c->Enabled()) return c;
        }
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
