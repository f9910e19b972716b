/*
 * Ends a run for the rest of the game. Each new instance writes its cancellation token and win
 * delay into a state held by the runtime, and the static Win and Lose work from that state, so
 * callers need no pointer to an instance. Both raise the ended flag before they publish, and
 * HasEnded reads it back.
 */
#include "flow/run/FinalGameState.h"

#include <exception>
#include <string>

#include "engine/async/Task.h"
#include "engine/async/Wait.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "flow/effects/EffectExtension.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"

namespace Zelmaron::Game::Runtime {

using Service::Message::EndGameMessage;

void FinalGameState::Register(Engine::TypeRegistry& types) {
    types.Component<FinalGameState>("FinalGameState").Field("winDelay", &FinalGameState::winDelay, Engine::AtLeast{0});
}

FinalGameState::Latest& FinalGameState::Statics() { return Engine::Runtime::Current().State<Latest>(); }

void FinalGameState::OnCreate() {
    Latest& latest = Statics();
    latest._staticToken = _source.Token();
    latest._winDelay = winDelay;
    latest._ended = false;
}

void FinalGameState::OnDestroy() { _source.Cancel(); }

namespace {
Engine::Async::Task WinAfterDelay(double delay, Engine::Async::CancellationToken token) {
    // A cancellation escapes the routine on purpose: it goes to the error log.
    co_await Engine::Async::Delay(delay, token);
    MessageExtension::Publish(EndGameMessage(true));
}
}  // namespace

bool FinalGameState::HasEnded() {
    const Latest& latest = Statics();
    // The token is checked as well because the flag outlives its instance: once OnDestroy has
    // cancelled the source, an ended run no longer counts.
    return latest._ended && !latest._staticToken.IsCancellationRequested();
}

void FinalGameState::Win() {
    Statics()._ended = true;
    // A broken confetti effect is a content error: it goes to the log and the victory still comes.
    try {
        Effects::EffectExtension::Play(Effects::GlobalEffect::Confetti);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("FinalGameState.Win: confetti failed: ") + e.what());
    }
    const Latest& latest = Statics();
    // Delay and token are passed by value, so a later instance that overwrites the shared state
    // does not alter a wait already begun.
    WinAfterDelay(latest._winDelay, latest._staticToken);
}

void FinalGameState::Lose() {
    Statics()._ended = true;
    MessageExtension::Publish(EndGameMessage(false));
}

}  // namespace Zelmaron::Game::Runtime
