#include "app/GameTypes.h"

#include "debug/ThreadFeeder.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/presentation/Presentation.h"
#include "engine/ui/UiTypes.h"
#include "flow/FlowTypes.h"
#include "hero/HeroTypes.h"
#include "stack/StackTypes.h"

namespace App {

void RegisterGameTypes(Engine::TypeRegistry& types) {
    Engine::Graphics::RegisterGraphicsTypes(types);
    Engine::Ui::RegisterUiTypes(types);
    Engine::Physics::RegisterPhysicsTypes(types);
    Engine::RegisterPresentationTypes(types);
    Flow::RegisterTypes(types);
    Quib::Stack::RegisterTypes(types);
    Quib::Hero::RegisterTypes(types);
    Quib::Debug::ThreadFeeder::Register(types);
}

}  // namespace App
