#pragma once
// The screen of a lost level: its button reloads the level.
#include "flow/screens/ScreenBase.h"

namespace Zelmaron::HUD::Runtime {

class DefeatScreen final : public ScreenBase {
public:
    static void Register(Engine::TypeRegistry& types);

protected:
    void Bind() override;
};

}  // namespace Zelmaron::HUD::Runtime
