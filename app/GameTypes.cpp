#include "app/GameTypes.h"

#include "debug/RunEndKeys.h"
#include "camera/CameraTypes.h"
#include "debug/ThreadFeeder.h"
#include "engine/anim/components/AnimationComponents.h"
#include "engine/fx/components/ParticleComponents.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/render/components/GraphicsComponents.h"
#include "engine/spline/components/SplineComponents.h"
#include "engine/tween/components/TweenComponents.h"
#include "engine/ui/components/UiComponents.h"
#include "flow/FlowTypes.h"
#include "hero/HeroTypes.h"
#include "hud/HudTypes.h"
#include "kit/KitTypes.h"
#include "stack/StackTypes.h"
#include "track/TrackTypes.h"

namespace App {

void RegisterGameTypes(Engine::TypeRegistry& types) {
    Engine::Graphics::RegisterComponents(types);
    Engine::Ui::RegisterComponents(types);
    Engine::Physics::RegisterComponents(types);
    Engine::Tweens::RegisterComponents(types);
    Engine::Splines::RegisterComponents(types);
    Engine::Fx::RegisterComponents(types);
    Engine::Anim::RegisterComponents(types);
    Zelmaron::RegisterTypes(types);
    Flow::RegisterTypes(types);
    Quib::Stack::RegisterTypes(types);
    Quib::Hero::RegisterTypes(types);
    Quib::HUD::RegisterTypes(types);
    Quib::Interactive::RegisterTypes(types);
    Code::Zelmaron::ZelmaronCamera::RegisterTypes(types);
    Quib::Debug::ThreadFeeder::Register(types);
    Quib::Debug::RunEndKeys::Register(types);
}

}  // namespace App
