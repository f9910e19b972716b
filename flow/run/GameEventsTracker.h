#pragma once
// Turns the player's first press in the scene into the run's start signal, unless the run has
// already ended.
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Code::Quib::GameEvents {

class GameEventsTracker final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

    GameEventsTracker() { TickOn(Engine::Tick::Update); }

protected:
    void OnUpdate() override;
};

}  // namespace Code::Quib::GameEvents
