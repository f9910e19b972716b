#pragma once
// A coil drawn by one row of spline meshes, each growing outward from its middle (clip-from and
// clip-to move apart from 0.5). Every call starts its own growth loop on the current mesh, stepped
// once at once and then once a frame on the settings' frames; loops run side by side and follow
// the current index as it moves. When the first mesh has shrunk back to its middle the stack is
// spent: every loop ends and Empty is raised, once.
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/core/Object.h"
#include "engine/rx/Event.h"
#include "engine/rx/SubscriptionBag.h"
#include "stack/IStack.h"

namespace Engine {
class Runtime;
namespace Graphics {
class MeshRenderer;
}
namespace Splines {
class SplineMeshComponent;
}
}  // namespace Engine

namespace Quib::Stack {

class StackSettings;

class QuillingSingleSplineStack final : public IStack {
public:
    using SplineMesh = Engine::Splines::SplineMeshComponent;
    static constexpr float SplineCenter = 0.5f;

    QuillingSingleSplineStack(StackSettings& stackSettings, const std::vector<SplineMesh*>& splineMeshes);
    ~QuillingSingleSplineStack() override;
    QuillingSingleSplineStack(const QuillingSingleSplineStack&) = delete;
    QuillingSingleSplineStack& operator=(const QuillingSingleSplineStack&) = delete;

    void AddUnit() override;
    void RemoveUnit() override;

    // Raised when the last mesh has emptied.
    Engine::Rx::Event<> Empty;
    // Raised by an add that finds the last mesh drawn to both ends: the unit cannot be shown.
    Engine::Rx::Event<> Full;

    int CurrentIndex() const { return _currentIndex; }
    bool IsSpent() const { return _tokenSource.IsCancellationRequested(); }

private:
    bool IsFull() const { return _currentIndex >= static_cast<int>(_splineMeshes.size()); }
    bool IsEmpty() const { return _currentIndex < 0; }
    SplineMesh* Current() const;
    // Starts a growth loop and takes its first step.
    void ChangeStackLenght(float duration, float direction, Engine::Async::CancellationToken token);
    // One step of a loop; false once its time is up.
    bool Step(float& timeLeft, float direction, float frameTime);
    void StepLoops();

    struct Growth {
        float timeLeft;
        float direction;
        int startFrame;  // stepped again from the next frame
    };

    Engine::Async::CancellationSource _tokenSource;
    std::vector<Growth> _loops;
    Engine::Rx::SubscriptionBag _frames;
    double _percentUnitCollected;
    float _addUnitDuration;
    float _removeUnitDuration;
    std::vector<Engine::Ref<SplineMesh>> _splineMeshes;
    std::vector<Engine::Ref<Engine::Graphics::MeshRenderer>> _meshRenderers;
    int _currentIndex = 0;
    Engine::Runtime* _runtime = nullptr;  // the meshes' runtime, whose frame time the loops read
};

}  // namespace Quib::Stack
