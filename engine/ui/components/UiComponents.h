#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Engine::Ui {
// Registers the UI components: Canvas, RectTransform, Image, Text, Button, LoadSceneOnClick.
void RegisterComponents(TypeRegistry& types);
}  // namespace Engine::Ui
