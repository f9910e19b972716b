/*
 * Registers the hero's tuning fields and answers the few reads that need more than a stored value.
 * OnCreate has to run before the collider and the working clamp are of use, since it fills both.
 */
#include "hero/HeroSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/components/Collider.h"

namespace Quib::Hero {

void HeroSettings::Register(Engine::TypeRegistry& types) {
    // Zero is allowed for placementDistance, so code that divides by it, as the gap filler does,
    // has to test it first.
    types.Component<HeroSettings>("HeroSettings")
        .Field("speed", &HeroSettings::speed, Engine::Above{0, 1000})
        .Field("ropeAcceleration", &HeroSettings::ropeAcceleration)
        .Field("fallAcceleration", &HeroSettings::fallAcceleration)
        .Field("sewingSpeed", &HeroSettings::sewingSpeed)
        .Field("threadUsePerSecond", &HeroSettings::threadUsePerSecond, Engine::Range{0, 1000})
        .Field("clamp", &HeroSettings::clamp)
        .Field("slideSpeed", &HeroSettings::slideSpeed)
        .Field("maxSlideDistance", &HeroSettings::maxSlideDistance)
        .Field("maxRotation", &HeroSettings::maxRotation)
        .Field("rotationLerp", &HeroSettings::rotationLerp)
        .Field("pricePerThreadOnGap", &HeroSettings::pricePerThreadOnGap, Engine::Range{0, 1000})
        .Field("poolCount", &HeroSettings::poolCount, Engine::Range{0, 10000})
        .Field("placementDistance", &HeroSettings::placementDistance, Engine::AtLeast{0})
        .Field("slideModel", &HeroSettings::slideModel)
        .Field("rotationModel", &HeroSettings::rotationModel)
        .Field("sewingThreadTemplate", &HeroSettings::sewingThreadTemplate)
        .Field("optionalPoolParent", &HeroSettings::optionalPoolParent)
        .Field("randomMaterials", &HeroSettings::randomMaterials);
}

void HeroSettings::OnCreate() {
    _heroCollider = Engine::Ref<Engine::Physics::Collider>(GetInChildren<Engine::Physics::Collider>());
    // Separators change only this working copy, so the registered clamp stays available for
    // restoring it.
    _clamp = clamp;
}

glm::vec3 HeroSettings::HeroBottomPointPosition() const {
    const Engine::Physics::Collider* collider = _heroCollider.Get();
    // Without a collider the object's own position is used, so callers get a point in either case.
    return collider ? collider->Bounds().min : GetTransform().Position();
}

Engine::AssetRef<Engine::Graphics::Material> HeroSettings::RandomMaterial() const {
    // With no asset set the result is a null material, which callers pass on as it is.
    return randomMaterials ? randomMaterials->Next() : nullptr;
}

}  // namespace Quib::Hero
