/*
 * Moves a row of spline meshes between bare centre and full length, one mesh at a time. AddUnit
 * and RemoveUnit both go through ChangeStackLenght, which steps the current mesh at once and
 * stores a Growth when that step was taken; StepLoops then advances the stored loops frame by
 * frame. The index changes in those two public calls and not in the frame loop, so a mesh filled
 * between calls stays current until the next add.
 */
#include "stack/QuillingSingleSplineStack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/spline/components/SplineMeshComponent.h"
#include "stack/StackSettings.h"

namespace Quib::Stack {

using Engine::Graphics::MeshRenderer;

QuillingSingleSplineStack::QuillingSingleSplineStack(StackSettings& stackSettings,
                                                     const std::vector<SplineMesh*>& splineMeshes)
    : _percentUnitCollected(stackSettings.SplineSizeChangePerUnit()),
      _addUnitDuration(stackSettings.AddUnitDurationNormal()),
      _removeUnitDuration(stackSettings.RemoveUnitDurationNormal()),
      _runtime(&stackSettings.GetRuntime()) {
    for (SplineMesh* mesh : splineMeshes) {
        mesh->SetClipFrom(SplineCenter);
        mesh->SetClipTo(SplineCenter);
        MeshRenderer* renderer = mesh->GetGameObject().Get<MeshRenderer>();
        if (renderer) renderer->SetEnabled(false);
        _splineMeshes.emplace_back(mesh);
        // Stored even when null, so one index serves both lists.
        _meshRenderers.emplace_back(renderer);
    }
    _loops.reserve(16);
    // The settings component owns the coil: its frames step the loops, and a stack outliving it stands still.
    _frames.Add(stackSettings.EveryUpdate().Subscribe([this](const Engine::Rx::Unit&) { StepLoops(); }));
}

QuillingSingleSplineStack::~QuillingSingleSplineStack() = default;

QuillingSingleSplineStack::SplineMesh* QuillingSingleSplineStack::Current() const {
    if (IsEmpty() || IsFull()) return nullptr;
    return _splineMeshes[static_cast<std::size_t>(_currentIndex)].Get();
}

void QuillingSingleSplineStack::AddUnit() {
    // A spent stack has no current mesh left to grow.
    if (IsFull() || IsEmpty()) return;
    const auto index = static_cast<std::size_t>(_currentIndex);
    const bool last = index + 1 == _splineMeshes.size();
    // Raising Full does not end the call: the loop below still starts.
    if (SplineMesh* mesh = Current(); last && mesh && mesh->ClipTo() >= 1.0f) Full.Raise();
    MeshRenderer* renderer = _meshRenderers[index].Get();
    if (renderer && !renderer->Enabled()) renderer->SetEnabled(true);
    ChangeStackLenght(_addUnitDuration, 1.0f, _tokenSource.Token());
    const SplineMesh* mesh = Current();
    // The index stops at the last mesh, so IsFull holds just for a stack built from an empty list.
    if (mesh && mesh->ClipTo() >= 1.0f && !last) ++_currentIndex;
}

void QuillingSingleSplineStack::RemoveUnit() {
    if (IsEmpty()) return;
    ChangeStackLenght(_removeUnitDuration, -1.0f, _tokenSource.Token());
    const SplineMesh* mesh = Current();
    if (!mesh || mesh->ClipTo() > SplineCenter) return;
    if (MeshRenderer* renderer = _meshRenderers[static_cast<std::size_t>(_currentIndex)].Get())
        renderer->SetEnabled(false);
    // Cancelled before Empty is raised, so its handlers already find IsSpent true. Later calls
    // return at the top, which keeps Empty to one raise.
    if (--_currentIndex < 0) {
        _tokenSource.Cancel();
        Empty.Raise();
    }
}

void QuillingSingleSplineStack::ChangeStackLenght(float duration, float direction, Engine::Async::CancellationToken token) {
    // The first step is taken even by a spent stack; its loop then ends at once.
    float timeLeft = duration;
    if (Step(timeLeft, direction, _runtime->GetTime().DeltaTime()) && !token.IsCancellationRequested()) {
        _loops.push_back(Growth{timeLeft, direction, _runtime->GetTime().FrameCount()});
    }
}

// A removal steps at the adding rate for its own duration.
bool QuillingSingleSplineStack::Step(float& timeLeft, float direction, float frameTime) {
    // Time is tested before it is spent, so the last step covers a whole frame: 0.1 s at 0.04 s a
    // frame makes three steps, not two and a half.
    if (timeLeft <= 0.0f) return false;
    timeLeft -= frameTime;
    // Each end moves by this much: 0.1 per unit, a 0.5 s add and a 0.05 s frame give 0.1 * 0.1 =
    // 0.01.
    const auto step = static_cast<float>(_percentUnitCollected * direction * (frameTime / _addUnitDuration));
    if (SplineMesh* mesh = Current()) {
        mesh->SetClipFrom(mesh->ClipFrom() - step);
        mesh->SetClipTo(mesh->ClipTo() + step);
    }
    return true;
}

void QuillingSingleSplineStack::StepLoops() {
    // Spent: every loop has ended, and loops started later end at once.
    if (_tokenSource.IsCancellationRequested()) _loops.clear();
    const float frameTime = _runtime->GetTime().DeltaTime();
    const int frame = _runtime->GetTime().FrameCount();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _loops.size(); ++i) {
        Growth g = _loops[i];
        if (g.startFrame != frame && !Step(g.timeLeft, g.direction, frameTime)) continue;
        // Kept loops slide down over ended ones; kept never passes i, so no unread entry is
        // overwritten.
        _loops[kept++] = g;
    }
    _loops.resize(kept);
}

}  // namespace Quib::Stack
