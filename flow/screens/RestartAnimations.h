#pragma once
// Plays the tween animations of its object from their beginning each time the object (or the
// screen above it) becomes active, once to their end.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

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
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    std::vector<Engine::Ref<Engine::Tweens::TweenAnimation>> _tweenAnimation;
};

}  // namespace Zelmaron::HUD::Runtime
