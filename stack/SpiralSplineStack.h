#pragma once
// A coil drawn by one spline mesh that jumps its clip-to by one unit per call and rebuilds at
// once, with no animation. Starts drawn to a quarter; it never reports itself full or empty.
#include "engine/core/Object.h"

namespace Engine::Splines {
class SplineMeshComponent;
}

namespace Quib::Stack {

class SpiralSplineStack {
public:
    using SplineMesh = Engine::Splines::SplineMeshComponent;
    static constexpr float StartClip = 0.25f;

    SpiralSplineStack(SplineMesh& splineMesh, double percentPerUnitCollected);

    void AddUnit() { Change(1.0); }
    void RemoveUnit() { Change(-1.0); }
    bool IsFull() const { return false; }
    bool IsEmpty() const { return false; }
    void Dispose() {}

private:
    void Change(double direction);

    Engine::Ref<SplineMesh> _splineMesh;
    double _percentPerUnitCollected;
};

}  // namespace Quib::Stack
