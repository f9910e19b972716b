/*
 * Joins a key of the strings file to the Text on the same object. Creation insists on both being
 * there, while later updates through Show or ShowOn quietly do nothing when a part is missing.
 */
#include "flow/strings/LocalizedText.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/components/Text.h"

namespace Quib::HUD {

void LocalizedText::Register(Engine::TypeRegistry& types) {
    types.Component<LocalizedText>("LocalizedText")
        .Field("strings", &LocalizedText::strings)
        .Field("key", &LocalizedText::key);
}

void LocalizedText::OnCreate() {
    if (!strings) throw std::runtime_error("LocalizedText needs its strings file");
    Engine::Ui::Text* text = Get<Engine::Ui::Text>();
    if (!text) throw std::runtime_error("LocalizedText needs a Text on its object");
    // A text with placeholders waits, empty, for the component that fills them.
    const std::string value = strings->Format(key);
    // "Tap to play" appears at once; "Level {level}" contains a brace and leaves the text empty.
    text->SetValue(value.find('{') == std::string::npos ? value : std::string());
}

void LocalizedText::Show(std::initializer_list<UiStrings::Argument> arguments) {
    Engine::Ui::Text* text = Get<Engine::Ui::Text>();
    if (!text || !strings) return;
    // Formats from the stored text each time, not from what is on display, so Show can be called
    // again with new values.
    text->SetValue(strings->Format(key, arguments));
}

void LocalizedText::ShowOn(Engine::Ui::Text* text, std::initializer_list<UiStrings::Argument> arguments) {
    if (!text) return;
    if (LocalizedText* localized = text->Get<LocalizedText>()) localized->Show(arguments);
}

}  // namespace Quib::HUD
