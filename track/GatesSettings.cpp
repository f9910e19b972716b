/*
 * Ties the gates' two material references to the field names by which the type registry knows
 * them.
 */
#include "track/GatesSettings.h"

#include "engine/core/TypeRegistry.h"

namespace Quib::Interactive {

void GatesSettings::Register(Engine::TypeRegistry& types) {
    types.Asset<GatesSettings>("GatesSettings")
        .Field("positiveGateMaterial", &GatesSettings::positiveGateMaterial)
        .Field("negativeGateMaterial", &GatesSettings::negativeGateMaterial);
}

}  // namespace Quib::Interactive
