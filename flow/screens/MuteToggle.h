#pragma once
// The game screen's sound switch: a click on `button` mutes or unmutes every sound, `onIcon` and
// `offIcon` show which. The choice is kept in the store under "muted" (1 or 0; written at once,
// saved with the next scene load or a clean end) and applied when the scene is created, before
// any sound of it plays. A stored value that is not 0 or 1 is logged and replaced by 0.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class TypeRegistry;
namespace Ui {
class Button;
}
}  // namespace Engine

namespace Quib::HUD {

class MuteToggle final : public Engine::Component {
public:
    static constexpr std::string_view KeyMuted = "muted";

    static void Register(Engine::TypeRegistry& types);

    bool Muted() const;
    void SetMuted(bool muted);

protected:
    void OnCreate() override;

private:
    void Show(bool muted);

    Engine::Ref<Engine::Ui::Button> button;
    Engine::Ref<Engine::GameObject> onIcon;
    Engine::Ref<Engine::GameObject> offIcon;
};

}  // namespace Quib::HUD
