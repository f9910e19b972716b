/*
 * Ties the private tuning fields to the names they are registered under.
 */
#include "stack/StackSettings.h"

#include "engine/render/components/MeshRenderer.h"
#include "engine/core/TypeRegistry.h"

namespace Quib::Stack {

// As a static member it may take pointers to private fields. The errors in FindSkeinTemplate quote
// the names `zeroPoint` and `coil`, so rename them together.
void StackSettings::Register(Engine::TypeRegistry& types) {
    types.Component<StackSettings>("StackSettings")
        .Field("splineSizeChangePerUnit", &StackSettings::splineSizeChangePerUnit)
        .Field("addUnitDurationNormal", &StackSettings::addUnitDurationNormal)
        .Field("removeUnitDurationNormal", &StackSettings::removeUnitDurationNormal)
        .Field("thickness", &StackSettings::thickness)
        .Field("coil", &StackSettings::coil)
        .Field("zeroPoint", &StackSettings::zeroPoint);
}

}  // namespace Quib::Stack
