/*
 * Enters the component classes of the level flow into the engine's type registry. RegisterTypes
 * first claims the library name "flow" and then hands the registry to the static Register of each
 * class, so names and fields stay with the classes and the list here only decides which of them
 * belong to the library.
 */
#include "flow/FlowTypes.h"

#include "engine/core/TypeRegistry.h"

#include "flow/coins/CoinWallet.h"
#include "flow/effects/ParticleEffectSwitch.h"
#include "flow/level/LevelService.h"
#include "flow/run/FinalGameState.h"
#include "flow/run/GameEventsTracker.h"
#include "flow/screens/DefeatScreen.h"
#include "flow/screens/GameScreen.h"
#include "flow/screens/MuteToggle.h"
#include "flow/screens/RestartAnimations.h"
#include "flow/screens/ScreenService.h"
#include "flow/screens/VictoryScreen.h"
#include "flow/slowmotion/SlowMotion.h"
#include "flow/slowmotion/SlowMotionInZone.h"
#include "flow/sound/GameSounds.h"
#include "flow/strings/LocalizedText.h"
#include "flow/strings/UiStrings.h"

namespace Flow {

void RegisterTypes(Engine::TypeRegistry& types) {
    // When AddLibrary answers false, the call returns before the first Register, so the list is
    // taken as a whole or not at all.
    if (!types.AddLibrary("flow")) return;
    Zelmaron::Service::Runtime::LevelService::Register(types);
    Code::Quib::GameEvents::GameEventsTracker::Register(types);
    Zelmaron::Game::Runtime::FinalGameState::Register(types);
    Zelmaron::Effects::ParticleEffectSwitch::Register(types);
    Zelmaron::Service::Runtime::ScreenService::Register(types);
    Zelmaron::HUD::Runtime::VictoryScreen::Register(types);
    Zelmaron::HUD::Runtime::DefeatScreen::Register(types);
    Zelmaron::HUD::Runtime::GameScreen::Register(types);
    Zelmaron::HUD::Runtime::RestartAnimations::Register(types);
    Zelmaron::SlowMotion::SlowMotion::Register(types);
    Zelmaron::SlowMotion::SlowMotionInZone::Register(types);
    Quib::HUD::UiStrings::Register(types);
    Quib::HUD::LocalizedText::Register(types);
    Quib::Collectibles::CoinWallet::Register(types);
    Quib::HUD::MuteToggle::Register(types);
    Quib::Sound::GameSounds::Register(types);
}

}  // namespace Flow
