/*
 * Draws the coil as pairs of spline meshes, one right and one left, whose clip is animated
 * together. AddUnit and RemoveUnit start a change at once when idle and otherwise queue it. Each
 * finished tween updates the current pair and starts the next queued change, until none is left
 * and _isRunning falls. Tweens must run one at a time because each change takes its starting clip
 * from the mesh itself.
 */
#include "stack/QuillingMirrorSplineStack.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/spline/components/SplineMeshComponent.h"
#include "engine/tween/components/Tween.h"
#include "stack/StackSettings.h"

namespace Quib::Stack {

using Engine::Graphics::MeshRenderer;

QuillingMirrorSplineStack::QuillingMirrorSplineStack(const StackSettings& stackSettings,
                                                     const std::vector<SplineMesh*>& splineMeshes)
    : _percentUnitCollected(stackSettings.SplineSizeChangePerUnit()),
      _addUnitDuration(stackSettings.AddUnitDurationNormal()),
      _removeUnitDuration(stackSettings.RemoveUnitDurationNormal()),
      _maxLenght(static_cast<int>(splineMeshes.size() / 2)),
      _settings(&stackSettings) {
    // Room for a change per thread of a full coil, queued at once (a gate's).
    _stackSizeChangeCalls.reserve(256);
    for (SplineMesh* mesh : splineMeshes) mesh->SetClipTo(0.0f);
    for (std::size_t i = 0; i < splineMeshes.size(); ++i) {
        SplineMesh* mesh = splineMeshes[i];
        MeshRenderer* renderer = mesh->GetGameObject().Get<MeshRenderer>();
        if (renderer) renderer->SetEnabled(false);
        // The first half of the list goes right and the rest left: of 12 meshes, 0 to 5 are right
        // and 6 to 11 left, so pair 0 is meshes 0 and 6. A missing renderer still gets an entry,
        // which keeps the renderer and spline lists on the same index.
        const bool right = static_cast<int>(i) < _maxLenght;
        (right ? _rightSplines : _leftSplines).emplace_back(mesh);
        (right ? _rightMeshes : _leftMeshes).emplace_back(renderer);
    }
}

// The tween's callbacks capture this, so it must not outlive the stack.
QuillingMirrorSplineStack::~QuillingMirrorSplineStack() { _tween.Kill(false); }

// The index must lie within _rightMeshes; a renderer that is missing or gone is skipped.
void QuillingMirrorSplineStack::SetPairEnabled(int index, bool enabled) {
    const auto i = static_cast<std::size_t>(index);
    if (MeshRenderer* r = _rightMeshes[i].Get()) r->SetEnabled(enabled);
    if (i < _leftMeshes.size()) {
        if (MeshRenderer* l = _leftMeshes[i].Get()) l->SetEnabled(enabled);
    }
}

void QuillingMirrorSplineStack::AddUnit() {
    if (IsFull() || IsEmpty()) return;
    MeshRenderer* right = _rightMeshes[static_cast<std::size_t>(_currentMeshIndex)].Get();
    // The constructor and TryChangeMeshIndex hide empty pairs, so the pair has to be shown before
    // it grows.
    if (right && !right->Enabled()) SetPairEnabled(_currentMeshIndex, true);
    if (_isRunning) {
        _stackSizeChangeCalls.emplace_back(_addUnitDuration, 1.0f);
        return;
    }
    ChangeStackLenght(StackChangeData(_addUnitDuration, 1.0f));
}

void QuillingMirrorSplineStack::RemoveUnit() {
    if (IsEmpty() || IsFull()) return;
    if (_isRunning) {
        _stackSizeChangeCalls.emplace_back(_removeUnitDuration, -1.0f);
        return;
    }
    ChangeStackLenght(StackChangeData(_removeUnitDuration, -1.0f));
}

void QuillingMirrorSplineStack::ChangeStackLenght(StackChangeData data) {
    _isRunning = true;
    // A full pair moves the index up to the next, still empty pair at once; a removal there must
    // shrink the pair below, or the drawn coil runs one unit ahead of the count.
    if (data.Direction < 0.0f && _currentMeshIndex > 0 && CurrentClip() <= 0.005f) {
        // At 0.25 per unit, four adds fill pair 0 and move the index to pair 1 at clip 0; a
        // removal then hides pair 1 and shrinks pair 0 from 1 to 0.75.
        SetPairEnabled(_currentMeshIndex, false);
        --_currentMeshIndex;
    }
    const double from = CurrentClip();
    const double to = from + _percentUnitCollected * static_cast<double>(data.Direction);
    // Waiting changes shorten the current one so that the drawing catches up: 0.2 seconds with
    // three waiting becomes 0.2 ÷ 4 = 0.05.
    const float duration = data.Duration / static_cast<float>(QueuedChanges() + 1);
    _lastTweenDuration = duration;
    const StackSettings* settings = _settings.Get();
    if (!settings) return;
    _tween = Engine::Tweens::Tween::Value(
                 const_cast<StackSettings&>(*settings), static_cast<float>(from), static_cast<float>(to), duration,
                 [this](float value) {
                     // The index holds still while a tween runs, since calls arriving meanwhile
                     // are queued.
                     const auto i = static_cast<std::size_t>(_currentMeshIndex);
                     if (i < _leftSplines.size()) {
                         if (SplineMesh* left = _leftSplines[i].Get()) left->SetClipTo(value);
                     }
                     if (SplineMesh* right = _rightSplines[i].Get()) right->SetClipTo(value);
                 })
                 .OnComplete([this] {
                     // Has to come first, so that the next change reads its starting clip from the
                     // updated pair.
                     TryChangeMeshIndex();
                     if (QueuedChanges() == 0) {
                         _isRunning = false;
                         return;
                     }
                     // Taken by value, because clear() below destroys the queued element.
                     const StackChangeData next = _stackSizeChangeCalls[_nextChange++];
                     // Drained, the list starts again at its front, keeping its room.
                     if (_nextChange == _stackSizeChangeCalls.size()) {
                         _stackSizeChangeCalls.clear();
                         _nextChange = 0;
                     }
                     ChangeStackLenght(next);
                 });
}

// The right mesh stands for the pair, as both sides are given the same clip; a mesh that is gone
// reads as 0.
float QuillingMirrorSplineStack::CurrentClip() const {
    const SplineMesh* current = _rightSplines[static_cast<std::size_t>(_currentMeshIndex)].Get();
    return current ? current->ClipTo() : 0.0f;
}

void QuillingMirrorSplineStack::TryChangeMeshIndex() {
    const float clip = CurrentClip();
    if (clip >= 1.0f) {
        if (_currentMeshIndex + 1 < _maxLenght) {
            ++_currentMeshIndex;
            SetPairEnabled(_currentMeshIndex, true);
        }
    } else if (clip <= 0.005f) {
        // The 0.005 margin lets a clip that rounding left just above zero count as empty.
        SetPairEnabled(_currentMeshIndex, false);
        --_currentMeshIndex;
    }
    // Emptying pair 0 takes the index to −1, and the clamp brings it back to 0.
    _currentMeshIndex = std::clamp(_currentMeshIndex, 0, _maxLenght);
}

}  // namespace Quib::Stack
