/*
 * Registers the stack library's types in one call.
 */
#include "stack/StackTypes.h"

#include "engine/core/TypeRegistry.h"

#include "stack/CoilPreview.h"
#include "stack/HeroStack.h"
#include "stack/RandomMaterials.h"
#include "stack/SpiralDrawer.h"
#include "stack/StackSettings.h"

namespace Quib::Stack {

void RegisterTypes(Engine::TypeRegistry& types) {
    // When AddLibrary returns false the call ends here and none of the five types is registered by
    // it.
    if (!types.AddLibrary("stack")) return;
    RandomMaterials::Register(types);
    StackSettings::Register(types);
    Quib::Hero::HeroStack::Register(types);
    SpiralDrawer::Register(types);
    CoilPreview::Register(types);
}

}  // namespace Quib::Stack
