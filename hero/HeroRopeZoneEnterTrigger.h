#pragma once
// On the hero's root object: raises EnteredRopeZone for every contact of the hero collider with a
// trigger on the rope-zone layer. Before raising, it points the root's spline follower at the
// zone's rope: the spline on the zone trigger's object or its nearest ancestor (a zone without one
// keeps the follower's spline).
#include "engine/core/Component.h"
#include "engine/rx/Event.h"

namespace Engine {
class TypeRegistry;
}

namespace Quib::Hero {

class HeroRopeZoneEnterTrigger final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

    Engine::Rx::Event<>& EnteredRopeZone() { return enteredRopeZone_; }

protected:
    void OnCreate() override;

private:
    Engine::Rx::Event<> enteredRopeZone_;
};

}  // namespace Quib::Hero
