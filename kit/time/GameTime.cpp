/*
 * Computes a set of time products on the first read and serves that cached set to every getter.
 * Whichever getter runs first fixes all the values from that moment's frame time and scale. The
 * cache lives in the current runtime's state.
 */
#include "kit/time/GameTime.h"

#include "engine/core/Runtime.h"

namespace Zelmaron::Misc::Runtime {

const GameTime::Values& GameTime::Get() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    auto& cache = runtime.State<std::optional<Values>>();
    if (!cache) {
        // "Frame time" is the scaled frame time as read now; the table multiplies it by the scale again.
        const Engine::Time& time = runtime.GetTime();
        const float frame = time.DeltaTime();
        const float scale = time.TimeScale();
        Values v{};
        // With a frame of 0.01 and a scale of 0.5 this is 0.005, and the next line gives 100 *
        // 0.01 * 0.5 = 0.5.
        v.slowDeltaTime = frame * scale;
        v.slowDeltaTimeWithMultiplier = Multiplier * frame * scale;
        v.deltaTimeWithMultiplier = Multiplier * frame;
        v.fixedDeltaTimeWithMultiplier = Multiplier * time.FixedDeltaTime();
        cache = v;
    }
    return *cache;
}

float GameTime::SlowDeltaTime() { return Get().slowDeltaTime; }
float GameTime::SlowDeltaTimeWithMultiplier() { return Get().slowDeltaTimeWithMultiplier; }
float GameTime::DeltaTimeWithMultiplier() { return Get().deltaTimeWithMultiplier; }
float GameTime::FixedDeltaTimeWithMultiplier() { return Get().fixedDeltaTimeWithMultiplier; }

}  // namespace Zelmaron::Misc::Runtime
