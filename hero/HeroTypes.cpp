/*
 * Puts the hero's component types into a type registry by handing it to each class's own Register,
 * so that a component's names and fields stay declared with the class itself.
 */
#include "hero/HeroTypes.h"

#include "engine/core/TypeRegistry.h"

#include "hero/HeroAnimator.h"
#include "hero/HeroCollectiblesDetector.h"
#include "hero/HeroJuice.h"
#include "hero/HeroMover.h"
#include "hero/HeroRopeZoneEnterTrigger.h"
#include "hero/HeroSettings.h"
#include "hero/HeroSlider.h"
#include "hero/HeroStateChanger.h"
#include "hero/SewingThreadForPool.h"
#include "hero/SightLineFade.h"
#include "hero/SimpleFinishGate.h"

namespace Quib::Hero {

void RegisterTypes(Engine::TypeRegistry& types) {
    // When the registry declines the library name, this returns before the first Register, so none
    // of the components below is added.
    if (!types.AddLibrary("hero")) return;
    HeroSettings::Register(types);
    HeroMover::Register(types);
    HeroSlider::Register(types);
    HeroAnimator::Register(types);
    HeroStateChanger::Register(types);
    HeroRopeZoneEnterTrigger::Register(types);
    HeroCollectiblesDetector::Register(types);
    HeroJuice::Register(types);
    SewingThreadForPool::Register(types);
    Interactive::SimpleFinishGate::Register(types);
    Interactive::SightLineFade::Register(types);
}

}  // namespace Quib::Hero
