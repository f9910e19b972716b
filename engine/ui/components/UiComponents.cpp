/*
 * Registers the UI component types with a TypeRegistry in one call, each through its own static
 * Register.
 */
#include "engine/ui/components/UiComponents.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/components/Button.h"
#include "engine/ui/components/Canvas.h"
#include "engine/ui/components/Image.h"
#include "engine/ui/components/LoadSceneOnClick.h"
#include "engine/ui/components/RectTransform.h"
#include "engine/ui/components/Text.h"

namespace Engine::Ui {

void RegisterComponents(TypeRegistry& types) {
    // When AddLibrary returns false for this name, the function leaves before any type is
    // registered.
    if (!types.AddLibrary("engine/ui")) return;
    Canvas::Register(types);
    RectTransform::Register(types);
    Image::Register(types);
    Text::Register(types);
    Button::Register(types);
    LoadSceneOnClick::Register(types);
}

}  // namespace Engine::Ui
