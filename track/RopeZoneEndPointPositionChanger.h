#pragma once
// Designer settings of a rope zone for level tools (how far from the rope's end to look for the
// road it lands on); it does nothing at run time.
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Quib::Interactive {

class RopeZoneEndPointPositionChanger final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

    bool ShowLog() const { return showLog; }
    float RoadSearchRadius() const { return roadSearchRadius; }

private:
    bool showLog = false;
    float roadSearchRadius = 0.0f;
};

}  // namespace Quib::Interactive
