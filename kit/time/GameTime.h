#pragma once
#include <optional>

// Five time values derived from the frame time, time scale and fixed step, computed once per run
// of the game (a state of the runtime) — the first time any of them is read — and never updated
// afterwards.
namespace Zelmaron::Misc::Runtime {

class GameTime {
public:
    static constexpr float Multiplier = 100.0f;

    static float SlowDeltaTime();
    static float SlowDeltaTimeWithMultiplier();
    static float DeltaTimeWithMultiplier();
    static float FixedDeltaTimeWithMultiplier();

private:
    struct Values {
        float slowDeltaTime;
        float slowDeltaTimeWithMultiplier;
        float deltaTimeWithMultiplier;
        float fixedDeltaTimeWithMultiplier;
    };
    static const Values& Get();
};

}  // namespace Zelmaron::Misc::Runtime
