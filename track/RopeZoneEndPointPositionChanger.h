#pragma once
// Designer settings of a rope zone, read by `skein edit rope-end`, which moves the rope's last
// point onto the nearest road within `roadSearchRadius`; nothing at run time.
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
