#pragma once
// Typed access to working copies of settings assets, kept for the whole run (a state of the
// runtime). When made, the service copies every asset its container lists and restores each copy
// from the persistent store; when destroyed (it survives scene loads, so at the end of the run) it
// writes every copy back and empties the list.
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

    // The earliest working copy that is a T (or derives from it) of the runtime on this thread;
    // null when there is none.
    template <class T>
    static std::shared_ptr<T> Get() {
        const auto* sources = Copies();
        if (!sources) return nullptr;
        for (const auto& source : *sources) {
            if (auto typed = std::dynamic_pointer_cast<T>(source)) return typed;
        }
        return nullptr;
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // The working copies of every service made in this run, in load order (null without a runtime).
    static std::vector<std::shared_ptr<Engine::Asset>>* Copies();
    std::vector<std::shared_ptr<Engine::Asset>>& Sources() const;

    Engine::AssetRef<Service::SettingsContainer> settingsContainer;
};

}  // namespace Zelmaron::Settings
