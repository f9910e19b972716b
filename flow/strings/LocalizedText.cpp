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
    // A text with placeholders waits, empty, for the component that fills them, with the room for
    // it filled made now (the end screens are made at load and shown in play).
    strings->FormatInto(formatted_, key);
    if (formatted_.find('{') == std::string::npos) {
        text->SetValue(formatted_);
        return;
    }
    formatted_.reserve(formatted_.size() + kArgumentRoom);
    text->Reserve(formatted_.capacity());
    text->SetValue({});
}

void LocalizedText::Show(std::initializer_list<UiStrings::Argument> arguments) {
    Engine::Ui::Text* text = Get<Engine::Ui::Text>();
    if (!text || !strings) return;
    strings->FormatInto(formatted_, key, arguments);
    text->SetValue(formatted_);
}

void LocalizedText::ShowOn(Engine::Ui::Text* text, std::initializer_list<UiStrings::Argument> arguments) {
    if (!text) return;
    if (LocalizedText* localized = text->Get<LocalizedText>()) localized->Show(arguments);
}

}  // namespace Quib::HUD
