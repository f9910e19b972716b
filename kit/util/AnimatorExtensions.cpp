/*
 * Clears pending triggers by walking the animator's own parameter list and selecting by kind, so
 * the caller needs no names.
 */
#include "kit/util/AnimatorExtensions.h"

#include "engine/anim/components/Animator.h"

namespace Zelmaron::Extension::Runtime {

void AnimatorExtensions::ResetAllTriggers(Engine::Anim::Animator& animator) {
    for (const auto& parameter : animator.Parameters()) {
        if (parameter.kind == Engine::Anim::ParameterKind::Trigger) animator.ResetTrigger(parameter.name);
    }
}

}  // namespace Zelmaron::Extension::Runtime
