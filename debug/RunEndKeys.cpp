/*
 * Polls two keys in each update and keeps no state. The tests are independent: both keys in one
 * frame make both calls, Win first.
 */
#include "debug/RunEndKeys.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "flow/run/FinalGameState.h"

namespace Quib::Debug {

void RunEndKeys::Register(Engine::TypeRegistry& types) { types.Component<RunEndKeys>("RunEndKeys"); }

void RunEndKeys::OnUpdate() {
    const Engine::Input::InputState& input = GetRuntime().Input();
    if (input.KeyDown(WinKey)) Zelmaron::Game::Runtime::FinalGameState::Win();
    if (input.KeyDown(LoseKey)) Zelmaron::Game::Runtime::FinalGameState::Lose();
}

}  // namespace Quib::Debug
