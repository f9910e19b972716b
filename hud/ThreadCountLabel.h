#pragma once
// The hero's thread count in the world, on the TextLabel of its object, which rides `offset`
// above the hero's stack (found when the stack announces itself) from the tap that starts the run
// (before it the camera is close and the count would fill the view) until the end of the run.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class TypeRegistry;
}
namespace Quib::Hero {
class HeroStack;
}

namespace Quib::HUD {

class ThreadCountLabel final : public Engine::Component {
public:
    ThreadCountLabel() { TickOn(Engine::Tick::LateUpdate); }
    static void Register(Engine::TypeRegistry& types);

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    void Show(int count);

    glm::vec3 offset{0.0f, 1.6f, 0.0f};
    Engine::Ref<Hero::HeroStack> stack_;
    int count_ = -1;
    bool running_ = false;
};

}  // namespace Quib::HUD
