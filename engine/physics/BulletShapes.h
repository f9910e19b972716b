#pragma once
// Builds back-end shapes from scaled dimensions. Only .cpp files that include the back-end headers
// may destroy the returned shapes.
#include <memory>

#include "engine/physics/ShapeDims.h"

class btConvexShape;

namespace Engine::Physics {

// Boxes get `boxMargin` inside their extents (0 gives an exact box). Spheres and capsules are
// exact whatever the margin.
std::unique_ptr<btConvexShape> MakeBulletShape(const ShapeDims& dims, float boxMargin);

// Gives `shape` (made by MakeBulletShape for `from`) the dimensions `to` in place, so a resize
// allocates nothing; false when the kind or the capsule's axis differs (make a new shape then).
bool ResizeBulletShape(btConvexShape& shape, const ShapeDims& from, const ShapeDims& to, float boxMargin);

// The margin used for boxes that take part in collision response: the usual 0.04, smaller for
// thin boxes so that the margin never exceeds half their thickness.
float ResponseBoxMargin(const ShapeDims& dims);

}  // namespace Engine::Physics
