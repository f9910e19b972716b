#pragma once
// Turns the hero's victory or death into the run's end signal: at once on defeat, after the win
// delay (with confetti) on victory. The static operations use the token and delay of the most
// recently created instance, even after it was destroyed (they are a state of the runtime).
#include "engine/async/Cancellation.h"
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Zelmaron::Game::Runtime {

class FinalGameState final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

    // Plays the confetti at once (an error of the effect is logged, not raised); publishes the
    // victory after the win delay (scaled time). If the instance that set the token is destroyed
    // meanwhile, the wait ends with a cancellation error in the log and nothing is published.
    static void Win();
    // Publishes the defeat inside the call.
    static void Lose();
    // Win or Lose was called since the latest instance was created, and it still lives: the
    // scene's run is over and cannot start.
    static bool HasEnded();

    double WinDelay() const { return winDelay; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct Latest {
        Engine::Async::CancellationToken _staticToken;
        double _winDelay = 0.0;
        bool _ended = false;
    };
    static Latest& Statics();

    double winDelay = 0.0;
    Engine::Async::CancellationSource _source;
};

}  // namespace Zelmaron::Game::Runtime
