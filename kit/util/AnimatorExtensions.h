#pragma once

namespace Engine::Anim {
class Animator;
}

namespace Zelmaron::Extension::Runtime {

class AnimatorExtensions {
public:
    // Resets every trigger parameter of the controller by name, in list order; other parameters
    // are left alone.
    static void ResetAllTriggers(Engine::Anim::Animator& animator);
};

}  // namespace Zelmaron::Extension::Runtime
