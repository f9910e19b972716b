#pragma once
// A floating "+N" / "−N" over the hero whenever its thread count changes (a gate, a pick-up, an
// obstacle): copies of the inactive `popup` object (with a TextLabel) rise from `offset` above
// the stack by `rise` and fade out over `duration` seconds of game time, following the hero.
// A change in the same direction within `mergeTime` of the newest popup's last change adds up in
// it and pops it again from the start, so a gate's +5 shows once and a row of obstacles one growing −N. Popups
// that float at once keep `spacing` apart, the newest lowest. At most kMaxPopups float at once
// (the oldest is reused).
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class TypeRegistry;
namespace Graphics {
class TextLabel;
}
}  // namespace Engine
namespace Quib::Hero {
class HeroStack;
}

namespace Quib::HUD {

class StackChangePopups final : public Engine::Component {
public:
    static constexpr std::size_t kMaxPopups = 6;

    static void Register(Engine::TypeRegistry& types);

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    struct Popup {
        Engine::Ref<Engine::Graphics::TextLabel> label;
        float age = 0.0f;  // since it was shown or last added to
        int delta = 0;
        bool live = false;
    };

    void OnCount(int count);
    void Warm();
    Popup* Take();
    float Rise(const Popup& popup) const;
    void PlaceAll();
    void Place(Popup& popup, float lift) const;

    Engine::Ref<Engine::GameObject> popup;
    glm::vec3 offset{0.0f, 2.4f, 0.0f};
    float rise = 1.2f;
    float duration = 0.9f;
    float mergeTime = 0.35f;
    float spacing = 0.6f;
    glm::vec4 gainColor{0.24f, 0.86f, 0.52f, 1.0f};
    glm::vec4 lossColor{1.0f, 0.35f, 0.37f, 1.0f};

    Engine::Ref<Hero::HeroStack> stack_;
    int last_ = 0;
    std::vector<Popup> popups_;
    Popup* newest_ = nullptr;
};

}  // namespace Quib::HUD
