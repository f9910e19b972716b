/*
 * Starts tweens through the runtime's TweenDriver and wraps each result in a small handle for
 * chained calls. The factories find the driver from a runtime, component or transform. Ease,
 * loops, delay and kill go straight to the driver's core system by handle, while links and
 * callbacks go through the driver with the whole DrivenTween. Each operation first checks that the
 * driver still exists.
 */
#include "engine/tween/components/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace Engine::Tweens {

Tween Tween::Value(Runtime& runtime, float from, float to, float duration, Memory::Function<void(float)> onUpdate) {
    // A null owner is passed below, so no component's lifetime is tied to this tween.
    auto& tweens = runtime.GetSystem<TweenDriver>();
    return Tween(tweens, tweens.StartValue(from, to, duration, std::move(onUpdate), nullptr));
}

Tween Tween::Value(Component& owner, float from, float to, float duration, Memory::Function<void(float)> onUpdate) {
    auto& tweens = owner.GetRuntime().GetSystem<TweenDriver>();
    return Tween(tweens, tweens.StartValue(from, to, duration, std::move(onUpdate), &owner));
}

// Shared by the position and scale factories. Axis -1 stands for all three, 0 to 2 for x, y or z.
Tween Tween::OnTransform(Transform& transform, TransformChannel channel, int axis, const glm::vec3& to,
                         float duration) {
    auto& tweens = transform.GetRuntime().GetSystem<TweenDriver>();
    return Tween(tweens, tweens.StartVector(transform, channel, axis, to, duration));
}

Tween Tween::Position(Transform& transform, const glm::vec3& to, float duration) {
    return OnTransform(transform, TransformChannel::Position, -1, to, duration);
}
Tween Tween::PositionX(Transform& transform, float to, float duration) {
    // The number fills all three components, so the target holds it whichever axis is picked.
    return OnTransform(transform, TransformChannel::Position, 0, glm::vec3(to), duration);
}
Tween Tween::PositionY(Transform& transform, float to, float duration) {
    return OnTransform(transform, TransformChannel::Position, 1, glm::vec3(to), duration);
}
Tween Tween::PositionZ(Transform& transform, float to, float duration) {
    return OnTransform(transform, TransformChannel::Position, 2, glm::vec3(to), duration);
}
Tween Tween::LocalPosition(Transform& transform, const glm::vec3& to, float duration) {
    return OnTransform(transform, TransformChannel::LocalPosition, -1, to, duration);
}
Tween Tween::LocalPositionY(Transform& transform, float to, float duration) {
    return OnTransform(transform, TransformChannel::LocalPosition, 1, glm::vec3(to), duration);
}
Tween Tween::LocalScale(Transform& transform, const glm::vec3& to, float duration) {
    return OnTransform(transform, TransformChannel::LocalScale, -1, to, duration);
}

// Quaternion targets have their own driver call, as they do not fit the vec3 and axis form of
// OnTransform().
Tween Tween::Rotation(Transform& transform, const glm::quat& to, float duration) {
    auto& tweens = transform.GetRuntime().GetSystem<TweenDriver>();
    return Tween(tweens, tweens.StartRotation(transform, TransformChannel::Rotation, to, duration));
}
Tween Tween::LocalRotation(Transform& transform, const glm::quat& to, float duration) {
    auto& tweens = transform.GetRuntime().GetSystem<TweenDriver>();
    return Tween(tweens, tweens.StartRotation(transform, TransformChannel::LocalRotation, to, duration));
}

// Like the other setters, returns *this even when the driver is gone, so a chain carries on
// harmlessly.
Tween& Tween::SetEase(Ease ease) {
    if (auto* d = Driver()) d->Core().SetEase(tween_.handle, ease);
    return *this;
}
// Replaces the loop type too: SetLoops(3) after a yoyo setting goes back to Restart.
Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* d = Driver()) d->Core().SetLoops(tween_.handle, count, type);
    return *this;
}
// Ignored once the first cycle is under way, so call it right after starting the tween.
Tween& Tween::SetDelay(float seconds) {
    if (auto* d = Driver()) d->Core().SetDelay(tween_.handle, seconds);
    return *this;
}
Tween& Tween::SetLink(const Object& object) {
    if (auto* d = Driver()) d->SetLink(tween_, object);
    return *this;
}
Tween& Tween::OnUpdate(Memory::Function<void()> onUpdate) {
    if (auto* d = Driver()) d->SetOnUpdate(tween_, std::move(onUpdate));
    return *this;
}
// Goes through the driver because the core takes a completion callback only in its start options
// and has no setter for one.
Tween& Tween::OnComplete(Memory::Function<void()> onComplete) {
    if (auto* d = Driver()) d->SetOnComplete(tween_, std::move(onComplete));
    return *this;
}

// With `complete`, a yoyo of 2 loops lands on its start value, where its last cycle would end. The
// handle is kept but no longer matches any tween.
void Tween::Kill(bool complete) {
    if (auto* d = Driver()) d->Core().Kill(tween_.handle, complete);
}

bool Tween::IsPlaying() const {
    auto* d = Driver();
    // Asks IsActive() because the core's IsPlaying() is false during a delay.
    return d && d->Core().IsActive(tween_.handle);
}

}  // namespace Engine::Tweens
