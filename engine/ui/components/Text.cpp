/*
 * Binds the text's fields to registry names with lower limits: the size must be above zero, while
 * an outline of exactly zero is allowed.
 */
#include "engine/ui/components/Text.h"

#include "engine/core/TypeRegistry.h"

namespace Engine::Ui {

void Text::Register(TypeRegistry& types) {
    types.Component<Text>("Text")
        .Field("text", &Text::text_)
        .Field("size", &Text::size_, Above{0})
        .Field("color", &Text::color_)
        .Field("alignment", &Text::alignment_)
        .Field("outline", &Text::outline_, AtLeast{0})
        .Field("outlineColor", &Text::outlineColor_);
}

}  // namespace Engine::Ui
