#pragma once
// A text placed in the world, centred on its object and facing along the object's forward axis
// (gates show their operation on one), or turned to face the main camera whatever its object's
// rotation (`faceCamera`: a count above the hero stays readable as the camera swings about it),
// optionally outlined.
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/components/Drawable.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Graphics {

class TextLabel final : public Component, private IDrawable {
public:
    static void Register(TypeRegistry& types);

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float Size() const { return size_; }
    const glm::vec4& Color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Draw(DrawContext& context) override;
    DrawRoom Room() const override { return {.labels = 1}; }

    std::string text_;
    float size_ = 1.0f;  // world units of the text's height
    glm::vec4 color_{1.0f};
    float outline_ = 0.0f;  // fraction of the size, 0..0.16
    glm::vec4 outlineColor_{0.0f, 0.0f, 0.0f, 1.0f};
    bool faceCamera_ = false;
};

}  // namespace Engine::Graphics
