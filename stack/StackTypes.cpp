/*
 * Passes one registry to the Register function of each type listed, so a new type of this folder
 * needs its line here.
 */
#include "stack/StackTypes.h"

#include "stack/CoilPreview.h"
#include "stack/HeroStack.h"
#include "stack/RandomMaterials.h"
#include "stack/SpiralDrawer.h"
#include "stack/StackSettings.h"

namespace Quib::Stack {

void RegisterTypes(Engine::TypeRegistry& types) {
    RandomMaterials::Register(types);
    StackSettings::Register(types);
    // Lives in the Hero namespace although its header is in this folder.
    Quib::Hero::HeroStack::Register(types);
    SpiralDrawer::Register(types);
    CoilPreview::Register(types);
}

}  // namespace Quib::Stack
