#pragma once
// Draws its object's mesh (MeshFilter) with a material. Its enabled flag shows or hides it; the
// material can change at run time.
#include "engine/core/Component.h"
#include "engine/graphics/Material.h"
#include "engine/io/Asset.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Graphics {

class MeshRenderer final : public Component {
public:
    static void Register(TypeRegistry& types);

    const AssetRef<Material>& GetMaterial() const { return material_; }
    void SetMaterial(AssetRef<Material> material) { material_ = std::move(material); }

private:
    AssetRef<Material> material_;
};

}  // namespace Engine::Graphics
