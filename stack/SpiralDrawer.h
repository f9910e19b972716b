#pragma once
// Lays a flat spiral spline around its object's position in the plane of world x and y, one
// candidate point per degree of `spiralLength` (every `step`-th kept), the radius growing from
// `startingPointDistanceFromCenter` by `distanceBetweenTurns` per radian, and gives the spline
// mesh below it the cross-section (`thickness`, `width`). Needs a Spline on its own object and a
// SplineMesh in its subtree. A construction tool, run by `skein edit draw-spiral`.
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Quib::Stack {

class SpiralDrawer final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

    // Throws std::runtime_error naming the object when the spline or the mesh is missing.
    void Draw();

private:
    int spiralLength = 0;
    int step = 1;
    float startingPointDistanceFromCenter = 1.0f;
    float distanceBetweenTurns = 4.0f;
    float width = 4.0f;
    float thickness = 4.0f;
};

}  // namespace Quib::Stack
