#pragma once
// A filled, optionally rounded rectangle covering its object's UI rectangle, with an optional soft
// drop shadow. By default it also catches clicks, so a panel hides the buttons beneath it.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Ui {

class Image final : public Component {
public:
    static void Register(TypeRegistry& types);

    const glm::vec4& Color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    float CornerRadius() const { return cornerRadius_; }  // reference units
    bool Shadow() const { return shadow_; }
    const glm::vec4& ShadowColor() const { return shadowColor_; }
    glm::vec2 ShadowOffset() const { return shadowOffset_; }  // reference units, y up
    float ShadowSoftness() const { return shadowSoftness_; }  // reference units
    bool BlocksClicks() const { return blocksClicks_; }

private:
    glm::vec4 color_{1.0f};
    float cornerRadius_ = 0.0f;
    bool shadow_ = false;
    glm::vec4 shadowColor_{0.0f, 0.0f, 0.0f, 0.22f};
    glm::vec2 shadowOffset_{0.0f, -10.0f};
    float shadowSoftness_ = 18.0f;
    bool blocksClicks_ = true;
};

}  // namespace Engine::Ui
