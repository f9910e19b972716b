/*
 * Registers the text label's fields by name through a chain of Field calls on one component entry.
 */
#include "engine/graphics/TextLabel.h"

#include "engine/core/TypeRegistry.h"

namespace Engine::Graphics {

void TextLabel::Register(TypeRegistry& types) {
    types.Component<TextLabel>("TextLabel")
        .Field("text", &TextLabel::text_)
        .Field("size", &TextLabel::size_)
        .Field("color", &TextLabel::color_);
}

}  // namespace Engine::Graphics
