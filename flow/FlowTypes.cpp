#include "flow/FlowTypes.h"

#include "flow/effects/ParticleEffectSwitch.h"
#include "flow/level/LevelService.h"
#include "flow/run/FinalGameState.h"
#include "flow/run/GameEventsTracker.h"

namespace Flow {

void RegisterTypes(Engine::TypeRegistry& types) {
    Zelmaron::Service::Runtime::LevelService::Register(types);
    Code::Quib::GameEvents::GameEventsTracker::Register(types);
    Zelmaron::Game::Runtime::FinalGameState::Register(types);
    Zelmaron::Effects::ParticleEffectSwitch::Register(types);
}

}  // namespace Flow
