/*
 * Grows and shrinks a row of spline meshes by moving both clip ends of the current one a little
 * each frame. AddUnit and RemoveUnit hand a duration and a sign to ChangeStackLenght, a coroutine
 * that steps whichever mesh Current returns. Only those two calls move the index: forward once the
 * current mesh is drawn to its end, back once it has shrunk to its middle. Dropping below 0 is
 * final, since both calls then return at once.
 */
#include "stack/QuillingSingleSplineStack.h"

#include "engine/async/Wait.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/spline/components/SplineMeshComponent.h"
#include "stack/StackSettings.h"

namespace Quib::Stack {

using Engine::Graphics::MeshRenderer;

QuillingSingleSplineStack::QuillingSingleSplineStack(const StackSettings& stackSettings,
                                                     const std::vector<SplineMesh*>& splineMeshes)
    : _percentUnitCollected(stackSettings.SplineSizeChangePerUnit()),
      _addUnitDuration(stackSettings.AddUnitDurationNormal()),
      _removeUnitDuration(stackSettings.RemoveUnitDurationNormal()),
      _runtime(&stackSettings.GetRuntime()) {
    // Both lists take one entry per mesh, even for a missing renderer, so a single index serves
    // both.
    for (SplineMesh* mesh : splineMeshes) {
        mesh->SetClipFrom(SplineCenter);
        mesh->SetClipTo(SplineCenter);
        MeshRenderer* renderer = mesh->GetGameObject().Get<MeshRenderer>();
        if (renderer) renderer->SetEnabled(false);
        _splineMeshes.emplace_back(mesh);
        _meshRenderers.emplace_back(renderer);
    }
}

QuillingSingleSplineStack::~QuillingSingleSplineStack() { _tokenSource.Cancel(); }

QuillingSingleSplineStack::SplineMesh* QuillingSingleSplineStack::Current() const {
    if (IsEmpty() || IsFull()) return nullptr;
    return _splineMeshes[static_cast<std::size_t>(_currentIndex)].Get();
}

void QuillingSingleSplineStack::AddUnit() {
    // A spent stack has no current mesh left to grow.
    if (IsFull() || IsEmpty()) return;
    const auto index = static_cast<std::size_t>(_currentIndex);
    const bool last = index + 1 == _splineMeshes.size();
    // Tested before this call's own growth, so the add that fills the last mesh does not raise
    // Full; a later one does.
    if (SplineMesh* mesh = Current(); last && mesh && mesh->ClipTo() >= 1.0f) Full.Raise();
    MeshRenderer* renderer = _meshRenderers[index].Get();
    if (renderer && !renderer->Enabled()) renderer->SetEnabled(true);
    ChangeStackLenght(_addUnitDuration, 1.0f, _tokenSource.Token());
    const SplineMesh* mesh = Current();
    // The last mesh never gives up the index, so IsFull holds only for an empty list.
    if (mesh && mesh->ClipTo() >= 1.0f && !last) ++_currentIndex;
}

void QuillingSingleSplineStack::RemoveUnit() {
    if (IsEmpty()) return;
    ChangeStackLenght(_removeUnitDuration, -1.0f, _tokenSource.Token());
    const SplineMesh* mesh = Current();
    if (!mesh || mesh->ClipTo() > SplineCenter) return;
    if (MeshRenderer* renderer = _meshRenderers[static_cast<std::size_t>(_currentIndex)].Get())
        renderer->SetEnabled(false);
    if (--_currentIndex < 0) {
        // Cancelled before the event, so a handler of Empty already finds IsSpent true.
        _tokenSource.Cancel();
        Empty.Raise();
    }
}

// A removal steps at the adding rate for its own duration.
Engine::Async::Task QuillingSingleSplineStack::ChangeStackLenght(float duration, float direction,
                                                                 Engine::Async::CancellationToken token) {
    try {
        float timeLeft = duration;
        while (timeLeft > 0.0f) {
            const float frameTime = _runtime->GetTime().DeltaTime();
            timeLeft -= frameTime;
            // With 0.2 per unit, an adding duration of 0.5 and frames of 0.125, a step is 0.05 and
            // four frames move each end by 0.2; a removal lasting 0.25 takes two such steps, 0.1
            // per end.
            const auto step = static_cast<float>(_percentUnitCollected * direction * (frameTime / _addUnitDuration));
            if (SplineMesh* mesh = Current()) {
                mesh->SetClipFrom(mesh->ClipFrom() - step);
                mesh->SetClipTo(mesh->ClipTo() + step);
            }
            co_await Engine::Async::NextFrame(token);
        }
    } catch (const Engine::Async::OperationCanceledError&) {
        // The stack emptied or went away: the loop just ends, touching nothing.
    }
}

}  // namespace Quib::Stack
