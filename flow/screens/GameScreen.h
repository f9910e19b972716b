#pragma once
// The screen of the run: its button restarts the level, and so does the reload key R (every
// press). `clearConsoleOnReload` asks the development console to clear first; outside a
// development editor there is none, so it changes nothing.
#include "flow/screens/ScreenBase.h"

namespace Zelmaron::HUD::Runtime {

class GameScreen final : public ScreenBase {
public:
    static constexpr int ReloadKey = 114;

    static void Register(Engine::TypeRegistry& types);

protected:
    void Bind() override;

private:
    bool clearConsoleOnReload = false;
};

}  // namespace Zelmaron::HUD::Runtime
