#pragma once
// Shows a text of the strings file in the UI Text of its object: the text of `key` when created
// (nothing yet if it has placeholders), and with its placeholders filled whenever a component
// calls Show.
#include <initializer_list>
#include <string>

#include "engine/core/Component.h"
#include "engine/io/Asset.h"
#include "flow/strings/UiStrings.h"

namespace Engine {
class TypeRegistry;
namespace Ui {
class Text;
}
}  // namespace Engine

namespace Quib::HUD {

class LocalizedText final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

    void Show(std::initializer_list<UiStrings::Argument> arguments);
    // Show on the LocalizedText of `text`'s object; nothing when either is missing.
    static void ShowOn(Engine::Ui::Text* text, std::initializer_list<UiStrings::Argument> arguments);

    const std::string& Key() const { return key; }

protected:
    void OnCreate() override;

private:
    static constexpr std::size_t kArgumentRoom = 32;  // characters the arguments may add

    Engine::AssetRef<UiStrings> strings;
    std::string key;
    std::string formatted_;
};

}  // namespace Quib::HUD
