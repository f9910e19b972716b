#pragma once
// Plays the tween animations of its object from their beginning each time the object (or the
// screen above it) becomes active, once to their end.
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
namespace Tweens {
class TweenAnimation;
}
}  // namespace Engine

namespace Zelmaron::HUD::Runtime {

class RestartAnimations final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    template <class F>
    void ForEachTween(F&& f);
};

}  // namespace Zelmaron::HUD::Runtime
