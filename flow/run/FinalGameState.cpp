#include "flow/run/FinalGameState.h"

#include <exception>
#include <string>

#include "engine/async/Task.h"
#include "engine/async/Wait.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "flow/effects/EffectExtension.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"

namespace Zelmaron::Game::Runtime {

using Service::Message::EndGameMessage;

Engine::Async::CancellationToken FinalGameState::_staticToken;
double FinalGameState::_winDelay = 0.0;
bool FinalGameState::_ended = false;

void FinalGameState::Register(Engine::TypeRegistry& types) {
    types.Component<FinalGameState>("FinalGameState").Field("winDelay", &FinalGameState::winDelay, Engine::AtLeast{0});
}

void FinalGameState::ResetForTests() {
    _staticToken = {};
    _winDelay = 0.0;
    _ended = false;
}

void FinalGameState::OnCreate() {
    _staticToken = _source.Token();
    _winDelay = winDelay;
    _ended = false;
}

void FinalGameState::OnDestroy() { _source.Cancel(); }

namespace {
Engine::Async::Task WinAfterDelay(double delay, Engine::Async::CancellationToken token) {
    // A cancellation escapes the routine on purpose: it goes to the error log.
    co_await Engine::Async::Delay(delay, token);
    MessageExtension::Publish(EndGameMessage(true));
}
}  // namespace

void FinalGameState::Win() {
    _ended = true;
    // A broken confetti effect is a content error: it goes to the log and the victory still comes.
    try {
        Effects::EffectExtension::Play(Effects::GlobalEffect::Confetti);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("FinalGameState.Win: confetti failed: ") + e.what());
    }
    WinAfterDelay(_winDelay, _staticToken);
}

void FinalGameState::Lose() {
    _ended = true;
    MessageExtension::Publish(EndGameMessage(false));
}

}  // namespace Zelmaron::Game::Runtime
