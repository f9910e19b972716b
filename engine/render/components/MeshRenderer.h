#pragma once
// Draws its object's mesh (MeshFilter) with a material. Its enabled flag shows or hides it; the
// material can change at run time, and an opacity below 1 draws it see-through (alpha blended,
// casting no shadow) without touching the shared material. Culled when its bounds are out of the
// main camera's view.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/io/Asset.h"
#include "engine/render/DrawList.h"
#include "engine/render/components/Drawable.h"
#include "engine/render/components/Material.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Graphics {

class MeshFilter;

class MeshRenderer final : public Component, private IDrawable {
public:
    static void Register(TypeRegistry& types);

    const AssetRef<Material>& GetMaterial() const { return material_; }
    void SetMaterial(AssetRef<Material> material) { material_ = std::move(material); }
    float Opacity() const { return opacity_; }
    // Clamped to 0..1.
    void SetOpacity(float opacity);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class RenderWorld;  // finds the renderer of a moved transform
    void Draw(DrawContext& context) override;
    DrawRoom Room() const override { return {.meshes = 1}; }
    bool StillBox(glm::vec3& min, glm::vec3& max) override;
    // The mesh to draw in `source` (false: nothing), its world box made again if the pose or mesh
    // changed.
    bool UpdateBox(Render::MeshSource& source);

    AssetRef<Material> material_;
    Ref<MeshFilter> filter_;
    float opacity_ = 1.0f;
    // The world box of the last draw and what it was made from: made again only when the
    // transform or the mesh changed, so an unchanged renderer out of view costs a test.
    glm::vec3 boxMin_{0.0f};
    glm::vec3 boxMax_{0.0f};
    unsigned long long boxPose_ = ~0ull;
    Render::MeshSource boxMesh_;
};

}  // namespace Engine::Graphics
