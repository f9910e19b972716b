/*
 * Registers the component's two settings and adds no behaviour; the search radius carries a lower
 * bound of 0, the log switch has no rule.
 */
#include "track/RopeZoneEndPointPositionChanger.h"

#include "engine/core/TypeRegistry.h"

namespace Quib::Interactive {

void RopeZoneEndPointPositionChanger::Register(Engine::TypeRegistry& types) {
    types.Component<RopeZoneEndPointPositionChanger>("RopeZoneEndPointPositionChanger")
        .Field("showLog", &RopeZoneEndPointPositionChanger::showLog)
        .Field("roadSearchRadius", &RopeZoneEndPointPositionChanger::roadSearchRadius, Engine::AtLeast{0});
}

}  // namespace Quib::Interactive
