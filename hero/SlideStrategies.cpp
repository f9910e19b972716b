/*
 * Moves the hero's slide model sideways and turns its rotation model, in three interchangeable
 * ways behind the same calls. Two strategies share one drag step; the third ignores the drag and
 * eases the model to local x 0. Speeds and limits are copied at construction, while the turning
 * strategy reads its clamp again on each touched Slide. Moving a model needs an active Runtime,
 * whose frame time scales the step.
 */
#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "hero/HeroSettings.h"
#include "hero/RopeHoldSlideStrategy.h"
#include "hero/SimpleSlideStrategy.h"
#include "hero/SlideWithModelRotationSlideStrategy.h"

namespace Quib::Hero {

namespace {

// The lateral step shared by both moving strategies.
void LateralStep(Engine::Transform* slideModel, float slideSpeed, float maxSlideDistance, bool clampStep,
                 glm::vec2 clamp, const glm::vec3& delta) {
    if (!slideModel) return;
    float step = slideSpeed * delta.x * Engine::Runtime::Active()->GetTime().DeltaTime();
    // Taking the negated absolute value keeps the lower bound from exceeding the upper, which
    // std::clamp requires. A limit of 0.5 allows steps from -0.5 to 0.5.
    if (clampStep) step = std::clamp(step, -std::abs(maxSlideDistance), maxSlideDistance);
    glm::vec3 p = slideModel->Position();
    // A positive delta.x lowers x. Speed 10, delta.x 2 and a frame of 0.02 s give a step of 0.4,
    // so x goes from 1.0 to 0.6 if the clamp (x low, y high) allows it.
    p.x = std::clamp(p.x - step, clamp.x, clamp.y);
    slideModel->SetPosition(p);
}

// Normalised linear interpolation along the shorter arc.
glm::quat Nlerp(const glm::quat& from, glm::quat to, float t) {
    // A quaternion and its negative are the same rotation; flipping the sign here avoids blending
    // the long way round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

void FaceWorldForward(Engine::Transform* model) {
    if (model) model->SetForward(glm::vec3(0.0f, 0.0f, 1.0f));
}
void FaceBackward(Engine::Transform* model) {
    if (model) model->SetForward(-model->Forward());
}

}  // namespace

SimpleSlideStrategy::SimpleSlideStrategy(const HeroSettings& settings, bool shouldClampSlideSpeed)
    : _slideSpeed(settings.SlideSpeed()),
      _maxSlideDistance(settings.MaxSlideDistance()),
      _clamp(settings.DefaultClamp()),
      _slideModel(settings.SlideModel()),
      _rotationModel(settings.RotationModel()),
      shouldClampSlideSpeed(shouldClampSlideSpeed) {}

void SimpleSlideStrategy::SetRotationToZero() { FaceWorldForward(_rotationModel.Get()); }
void SimpleSlideStrategy::ReverseRotation() { FaceBackward(_rotationModel.Get()); }

void SimpleSlideStrategy::Slide(const glm::vec3& delta, bool isTouch) {
    if (!isTouch) return;
    LateralStep(_slideModel.Get(), _slideSpeed, _maxSlideDistance, shouldClampSlideSpeed, _clamp, delta);
}

RopeHoldSlideStrategy::RopeHoldSlideStrategy(const HeroSettings& settings, float hookTime)
    : _slideModel(settings.SlideModel()), _rotationModel(settings.RotationModel()), _hookTime(std::max(hookTime, 0.0f)) {}

void RopeHoldSlideStrategy::SetRotationToZero() { FaceWorldForward(_rotationModel.Get()); }
void RopeHoldSlideStrategy::ReverseRotation() { FaceBackward(_rotationModel.Get()); }

// Runs on its own clock, touched or not, and writes local x while the drag strategies write
// Position.
void RopeHoldSlideStrategy::Slide(const glm::vec3&, bool) {
    Engine::Transform* slideModel = _slideModel.Get();
    if (!slideModel) return;
    glm::vec3 p = slideModel->LocalPosition();
    // The start is taken on the first Slide, not at construction, so the ease begins from wherever
    // the model then stands.
    if (!_started) {
        _started = true;
        _startX = p.x;
    }
    _elapsed += Engine::Runtime::Active()->GetTime().DeltaTime();
    const float t = _hookTime > 0.0f ? std::clamp(_elapsed / _hookTime, 0.0f, 1.0f) : 1.0f;
    // Smoothstep from the start to 0. With a start of 2 and a hook time of 0.4 s, 0.1 s gives t =
    // 0.25 and x = 1.6875; a hook time of 0 lands on 0 at once.
    p.x = _startX * (1.0f - t * t * (3.0f - 2.0f * t));
    slideModel->SetLocalPosition(p);
}

SlideWithModelRotationSlideStrategy::SlideWithModelRotationSlideStrategy(const HeroSettings& settings, bool shouldClamp)
    : _settings(&settings),
      _slideSpeed(settings.SlideSpeed()),
      _maxSlideDistance(settings.MaxSlideDistance()),
      _maxRotation(settings.MaxRotation()),
      _rotationLerp(settings.RotationLerp()),
      _slideModel(settings.SlideModel()),
      _rotationModel(settings.RotationModel()),
      _shouldClampSlide(shouldClamp) {}

void SlideWithModelRotationSlideStrategy::SetRotationToZero() { FaceWorldForward(_rotationModel.Get()); }
void SlideWithModelRotationSlideStrategy::ReverseRotation() { FaceBackward(_rotationModel.Get()); }

void SlideWithModelRotationSlideStrategy::Slide(const glm::vec3& delta, bool isTouch) {
    if (isTouch) {
        const HeroSettings* settings = _settings.Get();
        if (settings) {
            LateralStep(_slideModel.Get(), _slideSpeed, _maxSlideDistance, _shouldClampSlide, settings->Clamp(), delta);
        }
        // A touch held still in x turns the model back, just as a released one does.
        if (delta.x != 0.0f) {
            TurnToward(delta.x);
            return;
        }
    }
    TurnBack();
}

void SlideWithModelRotationSlideStrategy::TurnToward(float deltaX) {
    Engine::Transform* model = _rotationModel.Get();
    if (!model) return;
    // The target is an absolute angle about y, not an addition to the current one: a maximum of 30
    // and a deltaX of 0.5 aim at -15 degrees.
    const glm::quat target = glm::angleAxis(glm::radians(-_maxRotation * deltaX), glm::vec3(0.0f, 1.0f, 0.0f));
    model->SetRotation(Nlerp(model->Rotation(), target, _rotationLerp));
}

void SlideWithModelRotationSlideStrategy::TurnBack() {
    Engine::Transform* model = _rotationModel.Get();
    if (!model) return;
    model->SetRotation(Nlerp(model->Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), _rotationLerp));
}

}  // namespace Quib::Hero
