#pragma once
// The look of a level's gates by the sign of their effect; one asset shared by every gate.
#include "engine/io/Asset.h"
#include "engine/render/components/Material.h"

namespace Engine {
class TypeRegistry;
}

namespace Quib::Interactive {

class GatesSettings final : public Engine::Asset {
public:
    static void Register(Engine::TypeRegistry& types);

    const Engine::AssetRef<Engine::Graphics::Material>& PositiveGateMaterial() const { return positiveGateMaterial; }
    const Engine::AssetRef<Engine::Graphics::Material>& NegativeGateMaterial() const { return negativeGateMaterial; }

private:
    Engine::AssetRef<Engine::Graphics::Material> positiveGateMaterial;
    Engine::AssetRef<Engine::Graphics::Material> negativeGateMaterial;
};

}  // namespace Quib::Interactive
