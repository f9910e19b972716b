#pragma once
// The hero's tuning: speeds, accelerations, thread costs, the lateral clamp and feel of sliding,
// the two model transforms that sliding moves and turns, and the gap-bridging set-up. Owns the
// one piece of mutable tuning, the current clamp, which separators narrow and restore.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/components/Material.h"
#include "stack/RandomMaterials.h"

namespace Engine {
class TypeRegistry;
namespace Physics {
class Collider;
}
}  // namespace Engine

namespace Quib::Hero {

class HeroSettings final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

    Engine::Transform& HeroTransform() const { return GetTransform(); }
    // Minimum corner of the hero collider's world bounds, computed on every read.
    glm::vec3 HeroBottomPointPosition() const;

    float Speed() const { return speed; }
    float RopeAcceleration() const { return ropeAcceleration; }
    float FallAcceleration() const { return fallAcceleration; }
    float SewingSpeed() const { return sewingSpeed; }
    int ThreadUsePerSecond() const { return threadUsePerSecond; }
    float SlideSpeed() const { return slideSpeed; }
    float MaxSlideDistance() const { return maxSlideDistance; }
    float MaxRotation() const { return maxRotation; }
    float RotationLerp() const { return rotationLerp; }
    int PricePerThreadOnGap() const { return pricePerThreadOnGap; }
    int PoolCount() const { return poolCount; }
    float PlacementDistance() const { return placementDistance; }
    Engine::Transform* SlideModel() const { return slideModel.Get(); }
    Engine::Transform* RotationModel() const { return rotationModel.Get(); }
    Engine::Component* SewingThreadTemplate() const { return sewingThreadTemplate.Get(); }
    Engine::Transform* OptionalPoolParent() const { return optionalPoolParent.Get(); }
    Stack::RandomMaterials* RandomMaterialsAsset() const { return randomMaterials.get(); }

    glm::vec2 DefaultClamp() const { return clamp; }
    glm::vec2 Clamp() const { return _clamp; }
    void SetNewClamp(glm::vec2 newClamp) { _clamp = newClamp; }
    // The asset's next material, in turn.
    Engine::AssetRef<Engine::Graphics::Material> RandomMaterial() const;

protected:
    void OnCreate() override;

private:
    float speed = 0.0f;
    float ropeAcceleration = 0.0f;
    float fallAcceleration = 0.0f;
    float sewingSpeed = 0.0f;
    int threadUsePerSecond = 0;
    glm::vec2 clamp{-5.0f, 5.0f};
    float slideSpeed = 0.5f;
    float maxSlideDistance = 2.0f;
    float maxRotation = 2.0f;
    float rotationLerp = 0.1f;
    int pricePerThreadOnGap = 0;
    int poolCount = 0;
    float placementDistance = 0.0f;
    Engine::Ref<Engine::Transform> slideModel;
    Engine::Ref<Engine::Transform> rotationModel;
    Engine::Ref<Engine::Component> sewingThreadTemplate;
    Engine::Ref<Engine::Transform> optionalPoolParent;
    Engine::AssetRef<Stack::RandomMaterials> randomMaterials;

    Engine::Ref<Engine::Physics::Collider> _heroCollider;
    glm::vec2 _clamp{-5.0f, 5.0f};
};

}  // namespace Quib::Hero
