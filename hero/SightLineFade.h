#pragma once
// Fades its parts (their mesh renderers and world labels) while the box they fill stands between
// the main camera and the hero, and brings them back once it no longer does: a finish gate's
// beam and labels let the hero be seen through them as it runs below. The hero is the stack that
// announces itself; the fade is a steady ramp of `fadeTime` in scaled time.
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class TypeRegistry;
namespace Graphics {
class MeshRenderer;
class TextLabel;
}  // namespace Graphics
}  // namespace Engine
namespace Quib::Hero {
class HeroStack;
}

namespace Quib::Interactive {

class SightLineFade final : public Engine::Component {
public:
    SightLineFade() { TickOn(Engine::Tick::LateUpdate); }
    static void Register(Engine::TypeRegistry& types);

    float Opacity() const { return opacity_; }
    // Whether the box stands between `eye` and a ball of `heroRadius` at `hero`.
    bool Blocks(const glm::vec3& eye, const glm::vec3& hero) const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void Apply();

    std::vector<Engine::Ref<Engine::GameObject>> parts;
    glm::vec3 center{0.0f};  // of the box, in this object's space
    glm::vec3 size{1.0f};
    float heroRadius = 0.75f;
    float fadedOpacity = 0.12f;
    float fadeTime = 0.15f;

    Engine::Ref<Hero::HeroStack> hero_;
    std::vector<Engine::Ref<Engine::Graphics::MeshRenderer>> renderers_;
    std::vector<Engine::Ref<Engine::Graphics::TextLabel>> labels_;
    std::vector<glm::vec4> labelColors_;  // as the scene set them
    float opacity_ = 1.0f;
    float applied_ = 1.0f;
};

}  // namespace Quib::Interactive
