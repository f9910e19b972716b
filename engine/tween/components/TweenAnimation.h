#pragma once
// A tween configured in the scene, animating its own object (scene type "TweenAnimation").
//
// Fields: target ("position" | "scale" | "rotation" | "value"), space ("local" | "world",
// position only), axis ("all" | "x" | "y" | "z"), from, to (a number or [x, y, z]; rotation in
// euler degrees), relative (from/to are offsets from the value the object had when created),
// duration, ease, delay, loops (-1 forever), loopType ("restart" | "yoyo"), playOnCreate.
//
// A screen that shows the animation from its beginning each time it becomes active calls
// Rewind() when it is enabled and Play() every frame: Play() starts a rewound tween and does
// nothing while it runs or once it has finished, so the animation runs once to its end. The
// runtime's tween system runs it; it never ticks itself.
#include <limits>
#include <optional>

#include "engine/core/Component.h"
#include "engine/tween/components/TweenFields.h"
#include "engine/tween/ConfiguredTween.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Tweens {

class TweenAnimation final : public Component {
public:
    static void Register(TypeRegistry& types);

    void Rewind();   // stops and applies the start value
    void Restart();  // Rewind(), then Play()
    void Play();     // starts a rewound (or never played) tween; no-op while playing or once finished
    void Kill(bool complete = false);

    bool IsPlaying() const;
    bool IsFinished() const { return finished_; }
    // The current value of a "value" tween (x of the tweened vector).
    float Value() const { return value_; }
    TweenConfig Config() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Apply(const glm::vec3& value);
    glm::quat FromEuler(const glm::vec3& euler);
    glm::vec3 Current() const;

    TweenTarget target_ = TweenTarget::Position;
    TweenSpace space_ = TweenSpace::Local;
    TweenAxis axis_ = TweenAxis::All;
    TweenValue from_;
    TweenValue to_;
    bool relative_ = false;
    float duration_ = 1.0f;
    Ease ease_ = kDefaultEase;
    float delay_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool playOnCreate_ = true;

    std::optional<ConfiguredTween> tween_;  // made in place when the component is
    float value_ = 0.0f;
    // A rotation's half angles and their cosines and sines, as last applied: a spin about one axis
    // takes one cosine and one sine a frame, not three of each.
    glm::vec3 half_{std::numeric_limits<float>::quiet_NaN()};
    glm::vec3 halfCos_{1.0f};
    glm::vec3 halfSin_{0.0f};
    bool finished_ = false;
};

}  // namespace Engine::Tweens
