#pragma once
// One thread piece of a sewing station. It starts folded flat along its local x axis and hidden;
// FoldOut shows it with a material and unfolds it back to its authored scale.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/components/Material.h"
#include "engine/tween/Ease.h"

namespace Engine {
class TypeRegistry;
namespace Graphics {
class MeshRenderer;
}
}  // namespace Engine

namespace Quib::Interactive {

class SewingThread final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

    void FoldOut(float time, Engine::Tweens::Ease ease, Engine::AssetRef<Engine::Graphics::Material> newMaterial);
    // The world centre of the bounds of the collider on the piece's own object, taken on creation.
    const glm::vec3& CenterPosition() const { return _centerPosition; }
    Engine::Transform* Model() const { return model.Get(); }

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::Transform> model;

    glm::vec3 _initialScale{1.0f};
    Engine::Ref<Engine::Graphics::MeshRenderer> _renderer;
    glm::vec3 _centerPosition{0.0f};
};

}  // namespace Quib::Interactive
