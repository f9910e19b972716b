#pragma once
// Pauses the game: scaled time stands still (the time scale is kept) and the `overlay` shows,
// when the pause button is clicked or when the window loses the focus (left or minimised). A
// click on the resume button or anywhere on the overlay's `backdrop` resumes; the restart button
// resumes and reloads the level. Leaving the scene (or disabling the menu) never leaves the game
// paused.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class TypeRegistry;
namespace Ui {
class Button;
}
}  // namespace Engine
namespace Zelmaron::Service::Runtime {
class LevelService;
}

namespace Quib::HUD {

class PauseMenu final : public Engine::Component {
public:
    PauseMenu() { TickOn(Engine::Tick::Update); }
    static void Register(Engine::TypeRegistry& types);

    bool IsPaused() const { return paused_; }
    void Pause();
    void Resume();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override { Resume(); }

private:
    void Listen(const Engine::Ref<Engine::Ui::Button>& button, void (*action)(PauseMenu& menu));

    Engine::Ref<Engine::GameObject> overlay;
    Engine::Ref<Engine::Ui::Button> pauseButton;
    Engine::Ref<Engine::Ui::Button> resumeButton;
    Engine::Ref<Engine::Ui::Button> backdrop;
    Engine::Ref<Engine::Ui::Button> restartButton;

    Engine::Ref<Zelmaron::Service::Runtime::LevelService> levelService_;
    bool paused_ = false;
    bool focused_ = true;
};

}  // namespace Quib::HUD
