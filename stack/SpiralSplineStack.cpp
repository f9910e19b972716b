/*
 * Moves the clip end of one spline mesh by a fixed share per unit.
 */
#include "stack/SpiralSplineStack.h"

#include "engine/spline/components/SplineMeshComponent.h"

namespace Quib::Stack {

SpiralSplineStack::SpiralSplineStack(SplineMesh& splineMesh, double percentPerUnitCollected)
    : _splineMesh(&splineMesh), _percentPerUnitCollected(percentPerUnitCollected) {
    splineMesh.SetClipTo(StartClip);
    splineMesh.Rebuild();
}

void SpiralSplineStack::Change(double direction) {
    SplineMesh* mesh = _splineMesh.Get();
    if (!mesh) return;
    // With 0.01 per unit, one add takes the starting 0.25 to 0.26 and a removal takes it back; no
    // limit is applied here.
    mesh->SetClipTo(static_cast<float>(mesh->ClipTo() + _percentPerUnitCollected * direction));
    mesh->Rebuild();
}

}  // namespace Quib::Stack
