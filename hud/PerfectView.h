#pragma once
// Shows the "perfect" banner for `durationOfTextDisplay` seconds of game time after each perfect
// pass. Each message starts its own wait (not merged, not restarted): the first wait of a burst
// hides the banner even if later messages came meanwhile. Waits still running when the view is
// destroyed do nothing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class TypeRegistry;
}

namespace Quib::HUD {

class PerfectView final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

protected:
    void OnCreate() override;

private:
    void SetBannerActive(bool active);

    float durationOfTextDisplay = 0.5f;
    Engine::Ref<Engine::GameObject> perfectText;
};

}  // namespace Quib::HUD
