#pragma once
// A development aid: adds threads to the hero's stack when the key T goes down, and, if
// `interval` is above 0, one batch every `interval` seconds of game time.
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}
namespace Quib::Hero {
class HeroStack;
}

namespace Quib::Debug {

class ThreadFeeder final : public Engine::Component {
public:
    ThreadFeeder() { TickOn(Engine::Tick::Update); }
    static constexpr int FeedKey = 't';
    static void Register(Engine::TypeRegistry& types);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    int threadsPerFeed = 5;
    float interval = 0.0f;
    float _elapsed = 0.0f;
    Engine::Ref<Quib::Hero::HeroStack> _stack;
};

}  // namespace Quib::Debug
