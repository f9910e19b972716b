/*
 * Enters the HUD's component types in the type registry through each type's own Register.
 */
#include "hud/HudTypes.h"

#include "engine/core/TypeRegistry.h"
#include "hud/HudPhases.h"
#include "hud/LevelNumberText.h"
#include "hud/LevelProgress.h"
#include "hud/PauseMenu.h"
#include "hud/PerfectView.h"
#include "hud/ScoreView.h"
#include "hud/StackChangePopups.h"
#include "hud/ThreadCountLabel.h"

namespace Quib::HUD {

void RegisterTypes(Engine::TypeRegistry& types) {
    // When AddLibrary returns false, the function ends before any of the eight types below is
    // registered.
    if (!types.AddLibrary("hud")) return;
    PerfectView::Register(types);
    ScoreView::Register(types);
    LevelProgress::Register(types);
    HudPhases::Register(types);
    LevelNumberText::Register(types);
    PauseMenu::Register(types);
    ThreadCountLabel::Register(types);
    StackChangePopups::Register(types);
}

}  // namespace Quib::HUD
