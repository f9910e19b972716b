#pragma once
// A settings asset that lists the settings assets the settings service loads, in order.
#include <vector>

#include "engine/io/Asset.h"

namespace Engine {
class TypeRegistry;
}

namespace Zelmaron::Service {

class SettingsContainer final : public Engine::Asset {
public:
    static void Register(Engine::TypeRegistry& types);

    const std::vector<Engine::AssetRef<Engine::Asset>>& Sources() const { return sources; }

private:
    std::vector<Engine::AssetRef<Engine::Asset>> sources;
};

}  // namespace Zelmaron::Service
