#pragma once
// The coil the game draws: spline meshes in mirrored pairs (right half first, then the left half
// in the same order) that grow together, segment after segment. Calls that arrive while a change
// is animated are queued and played back one tween after another, each shortened by the number
// of changes still waiting when it starts.
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/components/Tween.h"
#include "stack/IStack.h"
#include "stack/StackChangeData.h"

namespace Engine {
namespace Graphics {
class MeshRenderer;
}
namespace Splines {
class SplineMeshComponent;
}
}  // namespace Engine

namespace Quib::Stack {

class StackSettings;

class QuillingMirrorSplineStack final : public IStack {
public:
    using SplineMesh = Engine::Splines::SplineMeshComponent;

    QuillingMirrorSplineStack(const StackSettings& stackSettings, const std::vector<SplineMesh*>& splineMeshes);
    ~QuillingMirrorSplineStack() override;
    QuillingMirrorSplineStack(const QuillingMirrorSplineStack&) = delete;
    QuillingMirrorSplineStack& operator=(const QuillingMirrorSplineStack&) = delete;

    void AddUnit() override;
    void RemoveUnit() override;

    int CurrentMeshIndex() const { return _currentMeshIndex; }
    bool IsRunning() const { return _isRunning; }
    std::size_t QueuedChanges() const { return _stackSizeChangeCalls.size() - _nextChange; }
    int PairCount() const { return _maxLenght; }
    // Duration of the tween started last (the queue shortens it).
    float LastTweenDuration() const { return _lastTweenDuration; }

private:
    bool IsFull() const { return _currentMeshIndex >= _maxLenght; }
    bool IsEmpty() const { return _currentMeshIndex < 0; }
    float CurrentClip() const;  // clip-to of the right segment at the current index
    void TryChangeMeshIndex();
    void ChangeStackLenght(StackChangeData data);
    void SetPairEnabled(int index, bool enabled);

    double _percentUnitCollected;
    float _addUnitDuration;
    float _removeUnitDuration;
    int _maxLenght;
    std::vector<Engine::Ref<SplineMesh>> _rightSplines;
    std::vector<Engine::Ref<SplineMesh>> _leftSplines;
    std::vector<Engine::Ref<Engine::Graphics::MeshRenderer>> _rightMeshes;
    std::vector<Engine::Ref<Engine::Graphics::MeshRenderer>> _leftMeshes;
    // The changes waiting, first in first out from _nextChange on; kept room, so queueing allocates
    // nothing.
    std::vector<StackChangeData> _stackSizeChangeCalls;
    std::size_t _nextChange = 0;
    int _currentMeshIndex = 0;
    bool _isRunning = false;
    // The running tween is linked to the settings component (it stops when the hero goes) and is
    // killed with this object, so its callbacks never reach a freed stack.
    Engine::Ref<const StackSettings> _settings;
    Engine::Tweens::Tween _tween;
    float _lastTweenDuration = 0.0f;
};

}  // namespace Quib::Stack
