#include "flow/run/GameEventsTracker.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "flow/run/FinalGameState.h"
#include "kit/bus/GameEventsMessages.h"
#include "kit/bus/MessageExtension.h"

namespace Code::Quib::GameEvents {

void GameEventsTracker::Register(Engine::TypeRegistry& types) { types.Component<GameEventsTracker>("GameEventsTracker"); }

// Ticks until the first press, then never again. A run already won or lost (a finish line behind
// the start) never starts.
void GameEventsTracker::OnUpdate() {
    if (!GetRuntime().Input().PointerDown() || ::Zelmaron::Game::Runtime::FinalGameState::HasEnded()) return;
    TickOff(Engine::Tick::Update);
    ::Zelmaron::MessageExtension::Publish(Messages::TapToPlayEndedMessage{});
}

}  // namespace Code::Quib::GameEvents
