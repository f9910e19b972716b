#pragma once
// Base of the level's screens: holds the screen's one action button and its title, and the level
// service, which it asks for over the bus on its first frame (when it has a button), so that a
// screen activated long after the service came up still gets it.
//
// A screen acts once: after its action (or any other) has asked for a scene load, further clicks
// and keys do nothing until the load replaces the scene, so a second click never counts a second
// won level or starts a second load.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class TypeRegistry;
namespace Ui {
class Button;
class Text;
}  // namespace Ui
}  // namespace Engine

namespace Zelmaron::Service::Runtime {
class LevelService;
}

namespace Zelmaron::HUD::Runtime {

class ScreenBase : public Engine::Component {
public:
    Engine::Ui::Text* TextTitle() const { return _textTitle.Get(); }
    Engine::Ui::Button* ButtonNextLevel() const { return _buttonNextLevel.Get(); }

protected:
    // The fields every screen registers.
    template <class Builder>
    static Builder& RegisterBase(Builder&& builder) {
        return builder.Field("buttonNextLevel", &ScreenBase::_buttonNextLevel).Field("textTitle", &ScreenBase::_textTitle);
    }

    void OnCreate() override { Bind(); }
    void OnStart() override;
    virtual void Bind();

    // Adds `action` as the button's click listener for the screen's lifetime; it runs only while
    // the level service is known and no scene load is pending. Screens add theirs in Bind, when
    // they are made (at load: see ScreenService).
    void OnClick(void (*action)(ScreenBase& screen, Service::Runtime::LevelService& levelService));
    // Whether a scene action may run now.
    bool CanAct() const;

    Engine::Ref<Engine::Ui::Button> _buttonNextLevel;
    Engine::Ref<Engine::Ui::Text> _textTitle;
    Engine::Ref<Service::Runtime::LevelService> levelService;
};

}  // namespace Zelmaron::HUD::Runtime
