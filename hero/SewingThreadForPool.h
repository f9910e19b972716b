#pragma once
// A thread piece laid over a gap: a pooled object whose appear tween restarts each time it is
// enabled, whose renderer takes the material it is given, and which hides itself for good when
// its trigger touches the road after its first contact.
#include "engine/core/Component.h"
#include "engine/render/components/Material.h"

namespace Engine {
class TypeRegistry;
namespace Graphics {
class MeshRenderer;
}
namespace Tweens {
class TweenAnimation;
}
}  // namespace Engine

namespace Quib::Hero {

class SewingThreadForPool final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

    void ChangeMaterial(Engine::AssetRef<Engine::Graphics::Material> material);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    Engine::Ref<Engine::Tweens::TweenAnimation> _appearAnimation;
    Engine::Ref<Engine::Graphics::MeshRenderer> _renderer;
};

}  // namespace Quib::Hero
