/*
 * Runs one clock against two one-shot flags: single cubes at half the delay, the full break at the
 * delay. A new period clears both flags and reactivates the building. The clock stands still while
 * the building reference is empty.
 */
#include "debris/TimedBuildingBreak.h"

#include "debris/DebrisCreator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace Zelmaron::DestructibleBuilding::Runtime {

void TimedBuildingBreak::Register(Engine::TypeRegistry& types) {
    types.Component<TimedBuildingBreak>("TimedBuildingBreak")
        .Field("building", &TimedBuildingBreak::building)
        .Field("delay", &TimedBuildingBreak::delay, Engine::AtLeast{0.0})
        .Field("repeatEvery", &TimedBuildingBreak::repeatEvery, Engine::AtLeast{0.0})
        .Field("pushDirection", &TimedBuildingBreak::pushDirection)
        .Field("singleDebris", &TimedBuildingBreak::singleDebris, Engine::AtLeast{0});
}

void TimedBuildingBreak::OnUpdate() {
    DebrisCreator* creator = building.Get();
    if (!creator) return;
    _time += GetRuntime().GetTime().DeltaTime();
    if (repeatEvery > 0.0f && _time >= repeatEvery) {
        // Keeps the remainder, so periods do not drift: 5.02 with a period of 5 restarts at 0.02.
        _time -= repeatEvery;
        _cracked = _broken = false;
        creator->GetGameObject().SetActive(true);
    }
    // Tested before the break, so a frame that passes both times still throws the single cubes
    // first.
    if (!_cracked && _time >= delay * 0.5f) {
        _cracked = true;
        creator->CreateSingleDebris(singleDebris);
    }
    if (!_broken && _time >= delay) {
        _broken = true;
        creator->BreakBuilding(pushDirection);
    }
}

}  // namespace Zelmaron::DestructibleBuilding::Runtime
