#pragma once
// Typed access to working copies of settings assets, kept for the whole program. When made, the
// service copies every asset its container lists and restores each copy from the persistent
// store; when destroyed (it survives scene loads, so at the end of the program) it writes every
// copy back and empties the list.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Asset.h"
#include "kit/settings/SettingsContainer.h"

namespace Engine {
class TypeRegistry;
}

namespace Zelmaron::Settings {

class SettingService final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

    // The earliest working copy that is a T (or derives from it); null when there is none.
    template <class T>
    static std::shared_ptr<T> Get() {
        for (const auto& source : Sources()) {
            if (auto typed = std::dynamic_pointer_cast<T>(source)) return typed;
        }
        return nullptr;
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // The working copies of every service made, in load order.
    static std::vector<std::shared_ptr<Engine::Asset>>& Sources();

    Engine::AssetRef<Service::SettingsContainer> settingsContainer;
};

}  // namespace Zelmaron::Settings
