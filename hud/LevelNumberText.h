#pragma once
// Shows the number of the level being played ("{level}" of its LocalizedText, the level service's
// LevelNumber), asked of the level service over the bus on its first frame.
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Quib::HUD {

class LevelNumberText final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace Quib::HUD
