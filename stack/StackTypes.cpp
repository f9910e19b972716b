#include "stack/StackTypes.h"

#include "stack/HeroStack.h"
#include "stack/RandomMaterials.h"
#include "stack/StackSettings.h"

namespace Quib::Stack {

void RegisterTypes(Engine::TypeRegistry& types) {
    RandomMaterials::Register(types);
    StackSettings::Register(types);
    Quib::Hero::HeroStack::Register(types);
}

}  // namespace Quib::Stack
