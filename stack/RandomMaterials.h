#pragma once
// A shared settings asset that hands out its materials in turn, wrapping after the last. One
// instance per run of the program, so its position carries over between users and scene loads.
#include <vector>

#include "engine/render/components/Material.h"
#include "engine/io/Asset.h"

namespace Engine {
class TypeRegistry;
}

namespace Quib::Stack {

class RandomMaterials final : public Engine::Asset {
public:
    static void Register(Engine::TypeRegistry& types);

    // The next material in list order (an empty list is a content error that `skein check` reports).
    Engine::AssetRef<Engine::Graphics::Material> Next();
    const std::vector<Engine::AssetRef<Engine::Graphics::Material>>& Materials() const { return materials; }

private:
    std::vector<Engine::AssetRef<Engine::Graphics::Material>> materials;
    int _index = 0;
};

}  // namespace Quib::Stack
