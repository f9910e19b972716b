/*
 * Ties the names used in content files to the StackSettings members and sets the bounds some of
 * their values must keep.
 */
#include "stack/StackSettings.h"

#include "engine/render/components/MeshRenderer.h"
#include "engine/core/TypeRegistry.h"

namespace Quib::Stack {

void StackSettings::Register(Engine::TypeRegistry& types) {
    // The size per unit must be above 0, as a unit of 0 would never move a coil's ends.
    types.Component<StackSettings>("StackSettings")
        .Field("splineSizeChangePerUnit", &StackSettings::splineSizeChangePerUnit, Engine::Above{0, 1})
        .Field("addUnitDurationNormal", &StackSettings::addUnitDurationNormal)
        .Field("removeUnitDurationNormal", &StackSettings::removeUnitDurationNormal)
        .Field("thickness", &StackSettings::thickness, Engine::Range{1, StackSettings::kMaxThickness})
        .Field("coil", &StackSettings::coil)
        .Field("zeroPoint", &StackSettings::zeroPoint);
}

}  // namespace Quib::Stack
