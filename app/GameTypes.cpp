/*
 * Fills the global type registry with the engine's and the game's types on the first call of
 * GameTypes, and returns that same registry on each later call.
 */
#include "app/GameTypes.h"

#include "debug/RunEndKeys.h"
#include "debris/DebrisTypes.h"
#include "camera/CameraTypes.h"
#include "debug/ThreadFeeder.h"
#include "engine/EngineComponents.h"
#include "flow/FlowTypes.h"
#include "hero/HeroTypes.h"
#include "hud/HudTypes.h"
#include "kit/KitTypes.h"
#include "stack/StackTypes.h"
#include "track/TrackTypes.h"

namespace App {

namespace {
void RegisterGameTypes(Engine::TypeRegistry& types) {
    Engine::RegisterEngineComponents(types);
    Zelmaron::RegisterTypes(types);
    Flow::RegisterTypes(types);
    Quib::Stack::RegisterTypes(types);
    Quib::Hero::RegisterTypes(types);
    Quib::HUD::RegisterTypes(types);
    Quib::Interactive::RegisterTypes(types);
    Code::Zelmaron::ZelmaronCamera::RegisterTypes(types);
    // The debug types are registered only when AddLibrary returns true for their library.
    if (types.AddLibrary("debug")) {
        Quib::Debug::ThreadFeeder::Register(types);
        Quib::Debug::RunEndKeys::Register(types);
    }
    Zelmaron::DestructibleBuilding::Runtime::RegisterTypes(types);
}
}  // namespace

Engine::TypeRegistry& GameTypes() {
    // A static local is initialised once, even when several threads make the first call together,
    // so the types are not registered twice. If registration throws, the next call tries again.
    static Engine::TypeRegistry& types = []() -> Engine::TypeRegistry& {
        Engine::TypeRegistry& global = Engine::TypeRegistry::Global();
        RegisterGameTypes(global);
        return global;
    }();
    return types;
}

}  // namespace App
