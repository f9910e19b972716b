#pragma once
// The scene's directional light (it shines along its object's forward axis) and ambient colour.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Graphics {

class Light final : public Component {
public:
    static void Register(TypeRegistry& types);

    const glm::vec3& Color() const { return color_; }
    float Intensity() const { return intensity_; }
    const glm::vec3& Ambient() const { return ambient_; }
    float Shadow() const { return shadow_; }
    float ShadowDistance() const { return shadowDistance_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Soft defaults: a gentle sun over a bright ambient keeps flat colours friendly.
    glm::vec3 color_{1.0f, 0.98f, 0.94f};
    float intensity_ = 0.38f;
    glm::vec3 ambient_{0.68f, 0.67f, 0.76f};
    // Strength of the soft shadow things cast, over the view up to shadowDistance.
    float shadow_ = 0.7f;
    float shadowDistance_ = 32.0f;
};

}  // namespace Engine::Graphics
