/*
 * Plays one scene-configured tween on the component's own object. The registered fields are
 * gathered by Config() into a ConfiguredTween when the component is created, and that tween passes
 * its values back through Apply(). finished_ is set by the completion callback and cleared by
 * Rewind(), so Play() can be called every frame without running the animation again.
 */
#include "engine/tween/components/TweenAnimation.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/components/TweenDriver.h"

namespace Engine::Tweens {

void TweenAnimation::Register(TypeRegistry& types) {
    types.Component<TweenAnimation>("TweenAnimation")
        .Field("target", &TweenAnimation::target_)
        .Field("space", &TweenAnimation::space_)
        .Field("axis", &TweenAnimation::axis_)
        .Field("from", &TweenAnimation::from_)
        .Field("to", &TweenAnimation::to_)
        .Field("relative", &TweenAnimation::relative_)
        .Field("duration", &TweenAnimation::duration_, AtLeast{0})
        .Field("ease", &TweenAnimation::ease_)
        .Field("delay", &TweenAnimation::delay_, AtLeast{0})
        .Field("loops", &TweenAnimation::loops_, AtLeast{-1})
        .Field("loopType", &TweenAnimation::loopType_)
        .Field("playOnCreate", &TweenAnimation::playOnCreate_);
}

// A new setting needs a line here as well as in Register(), or the tween is built without it.
TweenConfig TweenAnimation::Config() const {
    TweenConfig c;
    c.target = target_;
    c.space = space_;
    c.axis = axis_;
    c.from = from_.value;
    c.to = to_.value;
    c.relative = relative_;
    c.duration = duration_;
    c.ease = ease_;
    c.delay = delay_;
    c.loops = loops_;
    c.loopType = loopType_;
    c.playOnCreate = playOnCreate_;
    return c;
}

glm::vec3 TweenAnimation::Current() const {
    const Transform& t = GetTransform();
    switch (target_) {
        case TweenTarget::Position: return space_ == TweenSpace::World ? t.Position() : t.LocalPosition();
        case TweenTarget::Scale: return t.LocalScale();
        // Euler angles are not unique, and y comes back within -90 to 90 degrees: a turn of 120
        // about y reads as about (180, 60, 180).
        case TweenTarget::Rotation: return glm::degrees(glm::eulerAngles(t.LocalRotation()));
        case TweenTarget::Value: return glm::vec3(value_);
    }
    return glm::vec3(0.0f);
}

// glm::quat(euler), term for term, with the cosines and sines of unchanged angles kept.
glm::quat TweenAnimation::FromEuler(const glm::vec3& euler) {
    const glm::vec3 half = euler * 0.5f;
    for (int i = 0; i < 3; ++i) {
        // half_ starts as NaN, which equals nothing, so the first call computes all three angles.
        // Each cosine and sine must be updated together with its half angle.
        if (half[i] == half_[i]) continue;
        half_[i] = half[i];
        halfCos_[i] = std::cos(half[i]);
        halfSin_[i] = std::sin(half[i]);
    }
    const glm::vec3& c = halfCos_;
    const glm::vec3& s = halfSin_;
    return glm::quat(c.x * c.y * c.z + s.x * s.y * s.z, s.x * c.y * c.z - c.x * s.y * s.z,
                     c.x * s.y * c.z + s.x * c.y * s.z, c.x * c.y * s.z - s.x * s.y * c.z);
}

// Only position honours space_; scale and rotation are always local. Rotation arrives in degrees,
// and a value tween keeps just x.
void TweenAnimation::Apply(const glm::vec3& value) {
    Transform& t = GetTransform();
    switch (target_) {
        case TweenTarget::Position:
            if (space_ == TweenSpace::World) {
                t.SetPosition(value);
            } else {
                t.SetLocalPosition(value);
            }
            break;
        case TweenTarget::Scale: t.SetLocalScale(value); break;
        case TweenTarget::Rotation: t.SetLocalRotation(FromEuler(glm::radians(value))); break;
        case TweenTarget::Value: value_ = value.x; break;
    }
}

void TweenAnimation::OnCreate() {
    tween_.emplace(GetRuntime().GetSystem<TweenDriver>().Core(), Config());
    tween_->SetTarget([this](const glm::vec3& v) { Apply(v); });
    tween_->SetOnComplete([this] { finished_ = true; });
    // Captured before Restart(), which applies the start value; capturing later would read that
    // value instead of the object's original one.
    tween_->Capture(Current());
    if (playOnCreate_) Restart();
}

// Drops the tween, whose callbacks hold `this`. The playback methods test tween_ and do nothing
// from here on.
void TweenAnimation::OnDestroy() { tween_.reset(); }

void TweenAnimation::Rewind() {
    if (!tween_) return;
    tween_->Rewind();
    finished_ = false;
}

void TweenAnimation::Play() {
    // finished_ blocks a replay after the end, and IsActive() a second start while running.
    if (!tween_ || finished_ || tween_->IsActive()) return;
    tween_->Play();
}

void TweenAnimation::Restart() {
    Rewind();
    Play();
}

// Leaves finished_ alone; only the completion callback and Rewind() change it.
void TweenAnimation::Kill(bool complete) {
    if (tween_) tween_->Kill(complete);
}

bool TweenAnimation::IsPlaying() const { return tween_ && tween_->IsActive(); }

}  // namespace Engine::Tweens
