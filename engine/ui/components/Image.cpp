/*
 * Binds the image's colour, corner, shadow and click-blocking fields to registry names; radius and
 * softness must be zero or more, since Canvas scales both as lengths.
 */
#include "engine/ui/components/Image.h"

#include "engine/core/TypeRegistry.h"

namespace Engine::Ui {

void Image::Register(TypeRegistry& types) {
    types.Component<Image>("Image")
        .Field("color", &Image::color_)
        .Field("cornerRadius", &Image::cornerRadius_, AtLeast{0})
        .Field("shadow", &Image::shadow_)
        .Field("shadowColor", &Image::shadowColor_)
        .Field("shadowOffset", &Image::shadowOffset_)
        .Field("shadowSoftness", &Image::shadowSoftness_, AtLeast{0})
        .Field("blocksClicks", &Image::blocksClicks_);
}

}  // namespace Engine::Ui
