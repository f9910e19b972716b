#pragma once
// A line (or lines, split at '\n') of screen text inside its object's UI rectangle: aligned left,
// centred or right, vertically centred, optionally outlined.
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/io/Enum.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Ui {

enum class TextAlign { Left, Center, Right };
SKEIN_ENUM_NAMES(TextAlign, {TextAlign::Left, "Left"}, {TextAlign::Center, "Center"}, {TextAlign::Right, "Right"})

class Text final : public Component {
public:
    static void Register(TypeRegistry& types);

    const std::string& Value() const { return text_; }
    // Written into the text's own room (Reserve makes it ahead: a shown text changes in play).
    void SetValue(std::string_view text) { text_.assign(text); }
    void Reserve(std::size_t size) { text_.reserve(size); }
    float Size() const { return size_; }  // em size, reference units
    const glm::vec4& Color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    TextAlign Alignment() const { return alignment_; }
    float Outline() const { return outline_; }  // fraction of the size, 0..0.16
    const glm::vec4& OutlineColor() const { return outlineColor_; }

private:
    std::string text_;
    float size_ = 64.0f;
    glm::vec4 color_{1.0f};
    TextAlign alignment_ = TextAlign::Center;
    float outline_ = 0.0f;
    glm::vec4 outlineColor_{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace Engine::Ui
