/*
 * Runs tweens through a TweenSystem and keeps, per tween, a binding that says where its values go.
 * Each Start method takes a slot, fills its binding and hands the system callbacks that know only
 * the driver and the slot number; every step then comes back through OnFloat, OnVector or
 * OnRotation, which look the binding up again. Update advances the tweens first and sweeps
 * afterwards, so a binding outlives the last callback that reads it. A slot is listed either in
 * free_ or in running_.
 */
#include "engine/tween/components/TweenDriver.h"

#include "engine/core/Transform.h"

namespace Engine::Tweens {

TweenDriver::TweenDriver(Runtime& runtime, std::size_t reserve) : System(runtime), system_(reserve) {
    bindings_.resize(reserve);
    free_.reserve(reserve);
    running_.reserve(reserve);
    // Pushed in descending order because Acquire pops from the back: a reserve of 3 stores 2, 1, 0
    // and hands out slot 0 first.
    for (std::size_t i = reserve; i-- > 0;) free_.push_back(static_cast<std::uint32_t>(i));
}

std::uint32_t TweenDriver::Acquire() {
    std::uint32_t slot = 0;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        // Growing a deque at its end leaves references to existing elements valid, so a Binding&
        // held by a running callback survives a nested start.
        bindings_.emplace_back();
        // Room for every slot is made here, so the push_back in Sweep need not allocate. With 128
        // reserved, the 129th slot asks for 258.
        if (free_.capacity() < bindings_.size()) free_.reserve(bindings_.size() * 2);
        slot = static_cast<std::uint32_t>(bindings_.size() - 1);
    }
    running_.push_back(slot);
    return slot;
}

TweenDriver::Binding* TweenDriver::Find(const DrivenTween& tween) {
    // The bounds test must come first, since the index is used on the next line.
    if (tween.slot >= bindings_.size() || !system_.IsActive(tween.handle)) return nullptr;
    Binding& b = bindings_[tween.slot];
    // Comparing handles rejects an old DrivenTween whose slot has since been given to another
    // tween.
    return b.used && b.handle == tween.handle ? &b : nullptr;
}

TweenOptions TweenDriver::Options(std::uint32_t slot, float duration) {
    TweenOptions options;
    options.duration = duration;
    options.alive = [this, slot] { return Alive(slot); };
    options.onComplete = [this, slot] { OnComplete(slot); };
    return options;
}

bool TweenDriver::Alive(std::uint32_t slot) const {
    const Binding& b = bindings_[slot];
    // An empty targetAnchor means no transform is involved and passes; otherwise the target and
    // the link must both be alive.
    if (b.targetAnchor && !b.targetAnchor->alive) return false;
    return !b.linkAnchor || Async::IsAlive(b.linkAnchor);
}

DrivenTween TweenDriver::StartValue(float from, float to, float duration, Memory::Function<void(float)> onUpdate,
                                    const Object* link) {
    const std::uint32_t slot = Acquire();
    Binding& b = bindings_[slot];
    b.used = true;
    // The transform stays null for value tweens, which is how OnFloat tells them from single-axis
    // tweens.
    b.onValue = std::move(onUpdate);
    if (link) b.linkAnchor = link->Watch();
    b.handle = system_.StartFloat(from, to, Options(slot, duration), [this, slot](float v) { OnFloat(slot, v); });
    return {b.handle, slot};
}

DrivenTween TweenDriver::StartVector(Transform& transform, TransformChannel channel, int axis, const glm::vec3& to,
                                     float duration) {
    const std::uint32_t slot = Acquire();
    Binding& b = bindings_[slot];
    b.used = true;
    b.channel = channel;
    // Any axis outside 0..2 becomes -1, so 3 tweens the whole vector instead of indexing past its
    // end.
    b.axis = axis < 0 || axis > 2 ? -1 : axis;
    b.transform = &transform;
    b.targetAnchor = transform.Watch();
    glm::vec3 from(0.0f);
    switch (channel) {
        case TransformChannel::Position: from = transform.Position(); break;
        case TransformChannel::LocalScale: from = transform.LocalScale(); break;
        // Other channels, rotations included, fall back to the local position, matching the
        // default branch in OnVector.
        default: from = transform.LocalPosition(); break;
    }
    if (b.axis >= 0) {
        b.handle = system_.StartFloat(from[b.axis], to[b.axis], Options(slot, duration),
                                      [this, slot](float v) { OnFloat(slot, v); });
    } else {
        b.handle = system_.StartVec3(from, to, Options(slot, duration),
                                     [this, slot](const glm::vec3& v) { OnVector(slot, v); });
    }
    return {b.handle, slot};
}

DrivenTween TweenDriver::StartRotation(Transform& transform, TransformChannel channel, const glm::quat& to,
                                       float duration) {
    const std::uint32_t slot = Acquire();
    Binding& b = bindings_[slot];
    b.used = true;
    // Any channel but Rotation is stored as LocalRotation, so the start value read below and the
    // writes in OnRotation use the same space.
    b.channel = channel == TransformChannel::Rotation ? channel : TransformChannel::LocalRotation;
    b.transform = &transform;
    b.targetAnchor = transform.Watch();
    const glm::quat from = b.channel == TransformChannel::Rotation ? transform.Rotation() : transform.LocalRotation();
    b.handle = system_.StartQuat(from, to, Options(slot, duration),
                                 [this, slot](const glm::quat& q) { OnRotation(slot, q); });
    return {b.handle, slot};
}

void TweenDriver::SetOnUpdate(const DrivenTween& tween, Memory::Function<void()> onUpdate) {
    if (Binding* b = Find(tween)) b->onUpdate = std::move(onUpdate);
}
void TweenDriver::SetOnComplete(const DrivenTween& tween, Memory::Function<void()> onComplete) {
    if (Binding* b = Find(tween)) b->onComplete = std::move(onComplete);
}
void TweenDriver::SetLink(const DrivenTween& tween, const Object& link) {
    if (Binding* b = Find(tween)) b->linkAnchor = link.Watch();
}

void TweenDriver::OnFloat(std::uint32_t slot, float value) {
    Binding& b = bindings_[slot];
    if (b.transform) {
        // One axis of a position or scale; the other axes stay free for anyone else.
        glm::vec3 v = b.channel == TransformChannel::Position     ? b.transform->Position()
                      : b.channel == TransformChannel::LocalScale ? b.transform->LocalScale()
                                                                  : b.transform->LocalPosition();
        // The axis is 0..2 here because StartVector picks a float tween only then. The vector was
        // just read back: with axis 1 and value 5, (1, 2, 3) becomes (1, 5, 3).
        v[b.axis] = value;
        OnVector(slot, v);
        // OnVector has already run onUpdate; falling through would run it a second time.
        return;
    }
    if (b.onValue) b.onValue(value);
    if (b.onUpdate) b.onUpdate();
}

void TweenDriver::OnVector(std::uint32_t slot, const glm::vec3& value) {
    Binding& b = bindings_[slot];
    switch (b.channel) {
        case TransformChannel::Position: b.transform->SetPosition(value); break;
        case TransformChannel::LocalScale: b.transform->SetLocalScale(value); break;
        default: b.transform->SetLocalPosition(value); break;
    }
    // Runs after the write, so the callback sees the transform at its new value.
    if (b.onUpdate) b.onUpdate();
}

void TweenDriver::OnRotation(std::uint32_t slot, const glm::quat& value) {
    Binding& b = bindings_[slot];
    if (b.channel == TransformChannel::Rotation) {
        b.transform->SetRotation(value);
    } else {
        b.transform->SetLocalRotation(value);
    }
    if (b.onUpdate) b.onUpdate();
}

void TweenDriver::OnComplete(std::uint32_t slot) {
    Binding& b = bindings_[slot];
    if (b.onComplete) b.onComplete();
}

void TweenDriver::Update(float dt) {
    system_.Advance(dt);
    Sweep();
}

void TweenDriver::Sweep() {
    for (std::size_t i = 0; i < running_.size();) {
        const std::uint32_t slot = running_[i];
        Binding& b = bindings_[slot];
        if (system_.IsActive(b.handle)) {
            ++i;
            continue;
        }
        // Drops the callbacks with whatever they captured, and both anchors, before the slot can
        // be reused.
        b = Binding{};
        free_.push_back(slot);
        // Swap-remove: the last slot fills the gap and i stays put so that it is checked too. If 7
        // ended in [4, 7, 9], the list becomes [4, 9] and index 1 is looked at again.
        running_[i] = running_.back();
        running_.pop_back();
    }
}

}  // namespace Engine::Tweens
