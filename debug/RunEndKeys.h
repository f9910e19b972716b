#pragma once
// A development aid: ends the run from the keyboard, W as a victory and L as a defeat, through
// the same calls the hero makes (FinalGameState::Win / Lose).
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Quib::Debug {

class RunEndKeys final : public Engine::Component {
public:
    RunEndKeys() { TickOn(Engine::Tick::Update); }
    static constexpr int WinKey = 'w';
    static constexpr int LoseKey = 'l';
    static void Register(Engine::TypeRegistry& types);

protected:
    void OnUpdate() override;
};

}  // namespace Quib::Debug
