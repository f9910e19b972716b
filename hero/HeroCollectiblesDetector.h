#pragma once
// On the hero: takes every collectible whose trigger the hero collider enters. The item must sit
// on the touched collider's own object (not a parent or a child).
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Quib::Hero {

class HeroCollectiblesDetector final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

protected:
    void OnCreate() override;
};

}  // namespace Quib::Hero
