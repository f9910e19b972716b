#include "flow/run/GameEventsTracker.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "flow/run/FinalGameState.h"
#include "kit/bus/GameEventsMessages.h"
#include "kit/bus/MessageExtension.h"

namespace Code::Quib::GameEvents {

void GameEventsTracker::Register(Engine::TypeRegistry& types) { types.Component<GameEventsTracker>("GameEventsTracker"); }

void GameEventsTracker::OnCreate() {
    Engine::Runtime& runtime = GetRuntime();
    Disposables().Add(EveryUpdate()
                          // A run already won or lost (a finish line behind the start) never starts.
                          .Where([&runtime](const Engine::Rx::Unit&) {
                              return runtime.Input().PointerDown() && !Zelmaron::Game::Runtime::FinalGameState::HasEnded();
                          })
                          .First()
                          .Subscribe([](const Engine::Rx::Unit&) {
                              Zelmaron::MessageExtension::Publish(Messages::TapToPlayEndedMessage{});
                          }));
}

}  // namespace Code::Quib::GameEvents
