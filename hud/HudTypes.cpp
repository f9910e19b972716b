/*
 * Passes the registry to both HUD components, the count label first, then the popups.
 */
#include "hud/HudTypes.h"

#include "hud/StackChangePopups.h"
#include "hud/ThreadCountLabel.h"

namespace Quib::HUD {

void RegisterTypes(Engine::TypeRegistry& types) {
    ThreadCountLabel::Register(types);
    StackChangePopups::Register(types);
}

}  // namespace Quib::HUD
