#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Engine::Ui {
// Registers the UI components: Canvas, RectTransform, Image, Text, Button, LoadSceneOnClick.
void RegisterUiTypes(TypeRegistry& types);
}  // namespace Engine::Ui
