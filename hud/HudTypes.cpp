#include "hud/HudTypes.h"

#include "engine/core/TypeRegistry.h"

#include "hud/StackChangePopups.h"
#include "hud/ThreadCountLabel.h"

namespace Quib::HUD {

void RegisterTypes(Engine::TypeRegistry& types) {
    if (!types.AddLibrary("hud")) return;
    ThreadCountLabel::Register(types);
    StackChangePopups::Register(types);
}

}  // namespace Quib::HUD
