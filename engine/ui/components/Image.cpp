#include "engine/ui/components/Image.h"

#include "engine/core/TypeRegistry.h"

namespace Engine::Ui {

void Image::Register(TypeRegistry& types) {
    types.Component<Image>("Image")
        .Field("color", &Image::color_)
        .Field("cornerRadius", &Image::cornerRadius_)
        .Field("shadow", &Image::shadow_)
        .Field("shadowColor", &Image::shadowColor_)
        .Field("shadowOffset", &Image::shadowOffset_)
        .Field("shadowSoftness", &Image::shadowSoftness_)
        .Field("blocksClicks", &Image::blocksClicks_);
}

}  // namespace Engine::Ui
