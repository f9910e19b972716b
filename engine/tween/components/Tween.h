#pragma once
// Tweens for game code: start one from anywhere that has the runtime or a transform, then shape
// it with the chained setters before the next frame:
//
//   Tween::PositionY(transform, y - 1.0f, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
//   Tween::Value(*this, 0.0f, 1.0f, 0.5f, [this](float t) { ... }).OnComplete([this] { Next(); });
//
// Transform tweens start from the transform's value at the call and stop silently once the
// transform is destroyed; a value tween started with an owner component stops once the owner is
// destroyed (SetLink adds such an object to any tween). A handle is a small value: copies name
// the same tween, and every operation on a tween that ended (or an empty handle) does nothing.
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/memory/Function.h"
#include "engine/tween/components/TweenDriver.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {
class Component;
class Runtime;
class Transform;
}  // namespace Engine

namespace Engine::Tweens {

class Tween {
public:
    Tween() = default;

    static Tween Value(Runtime& runtime, float from, float to, float duration, Memory::Function<void(float)> onUpdate);
    // Linked to `owner`: stops silently when it is destroyed.
    static Tween Value(Component& owner, float from, float to, float duration, Memory::Function<void(float)> onUpdate);

    // World position, all axes or one.
    static Tween Position(Transform& transform, const glm::vec3& to, float duration);
    static Tween PositionX(Transform& transform, float to, float duration);
    static Tween PositionY(Transform& transform, float to, float duration);
    static Tween PositionZ(Transform& transform, float to, float duration);
    static Tween LocalPosition(Transform& transform, const glm::vec3& to, float duration);
    static Tween LocalPositionY(Transform& transform, float to, float duration);
    static Tween LocalScale(Transform& transform, const glm::vec3& to, float duration);
    // World or local rotation along the shorter arc.
    static Tween Rotation(Transform& transform, const glm::quat& to, float duration);
    static Tween LocalRotation(Transform& transform, const glm::quat& to, float duration);

    Tween& SetEase(Ease ease);
    // count: cycles in total, -1 forever. Yoyo runs every second cycle backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& SetLink(const Object& object);
    // After each applied value (transform tweens included).
    Tween& OnUpdate(Memory::Function<void()> onUpdate);
    // Once, after the end value; may start the next tween at once.
    Tween& OnComplete(Memory::Function<void()> onComplete);

    // complete=true: jump to the end value and run the completion; false: stop where it is.
    void Kill(bool complete = false);
    // From the start until it completes or is killed (its delay included).
    bool IsPlaying() const;

private:
    Tween(TweenDriver& driver, DrivenTween tween) : driver_(&driver), tween_(tween) {}
    static Tween OnTransform(Transform& transform, TransformChannel channel, int axis, const glm::vec3& to,
                             float duration);
    TweenDriver* Driver() const { return driver_.Get(); }

    Ref<TweenDriver> driver_;  // null once its runtime is gone
    DrivenTween tween_;
};

}  // namespace Engine::Tweens
