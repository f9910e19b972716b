/*
 * Numbers and names the phases of a contact; LayerBasedCollisionDetector raises only Enter and
 * Exit.
 */
#pragma once
#include "engine/io/Enum.h"

namespace Zelmaron::Collision {

enum class CollisionPhase : int { Enter = 0, Stay = 1, Exit = 2 };

SKEIN_ENUM_NAMES(CollisionPhase, {CollisionPhase::Enter, "Enter"}, {CollisionPhase::Stay, "Stay"},
                 {CollisionPhase::Exit, "Exit"})

}  // namespace Zelmaron::Collision
