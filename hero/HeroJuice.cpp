/*
 * Animates the hero model's position, scale and roll in code, on top of the clips that move the
 * body below it. Collision and stack events only record what happened, in counters and timers; the
 * late update turns these into spring impulses and shakes, advances them in Step, and then writes
 * the transform once from the rest pose. The roll and the camera kick follow in the same update,
 * using the radius and the timer just computed.
 */
#include "hero/HeroJuice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/components/ParticleSystemComponent.h"
#include "engine/physics/components/Collider.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/RenderWorld.h"
#include "hero/HeroMover.h"
#include "kit/collision/Layers.h"
#include "stack/HeroStack.h"

namespace Quib::Hero {

namespace {

// Springs back to rest in about a quarter of a second, with one small overshoot.
constexpr float kStiffness = 260.0f;
constexpr float kDamping = 14.0f;
// Longest step of the spring integration, so that the motion hardly depends on the frame rate.
constexpr float kSubstep = 1.0f / 240.0f;
// Body heights that tell a jump from the bounce of a roll.
constexpr float kAirborneAbove = 0.25f;
// The gap between the two heights keeps a body hovering near one of them from switching between
// air and ground every frame.
constexpr float kLandedBelow = 0.06f;

// The speed is updated first and the value moves with the new speed, which keeps a stiff spring
// from gaining energy as plain forward stepping would.
void Spring(float& value, float& speed, float dt) {
    speed += (-kStiffness * value - kDamping * speed) * dt;
    value += speed * dt;
}

}  // namespace

void HeroJuice::Register(Engine::TypeRegistry& types) {
    types.Component<HeroJuice>("HeroJuice")
        .Field("coreRadius", &HeroJuice::coreRadius, Engine::Range{0, 100})
        .Field("radiusPerThread", &HeroJuice::radiusPerThread, Engine::Range{0, 1})
        .Field("airStretch", &HeroJuice::airStretch, Engine::Range{0, 1})
        .Field("landingSquash", &HeroJuice::landingSquash, Engine::Range{0, 1})
        .Field("gainPop", &HeroJuice::gainPop, Engine::Range{0, 100})
        .Field("lossShake", &HeroJuice::lossShake, Engine::Range{0, 10})
        .Field("shakeDuration", &HeroJuice::shakeDuration, Engine::Range{0, 10})
        .Field("hitEffect", &HeroJuice::hitEffect)
        .Field("cameraKick", &HeroJuice::cameraKick, Engine::Range{0, 10})
        .Field("kickDuration", &HeroJuice::kickDuration, Engine::Range{0, 10});
}

void HeroJuice::OnCreate() {
    Engine::Transform& self = GetTransform();
    _basePosition = self.LocalPosition();
    _baseScale = self.LocalScale();
    _body = self.Find("Body");
    if (_body) _lastBodyY = _body->LocalPosition().y;
    _rollCore = Engine::Ref<Engine::Transform>(self.Find("Body/Core"));
    _rollCoil = Engine::Ref<Engine::Transform>(self.Find("Body/Coil"));
    _mover = Engine::Ref<HeroMover>(GetInParents<HeroMover>(true));
}

void HeroJuice::OnStart() {
    if (auto* collider = GetGameObject().GetInParents<Engine::Physics::Collider>(true)) {
        Disposables().Add(collider->OnCollisionEnter().Subscribe([this](const Engine::Physics::Collision& hit) {
            if (!hit.Other() || hit.Other()->GetGameObject().Layer() != Zelmaron::Collision::Layers::ObstaclesLayer) return;
            if (auto* effect = hitEffect.Get()) effect->Play();
            _kickLeft = kickDuration;
        }));
    }
    HeroStack* stack = GetGameObject().GetInChildren<HeroStack>(true);
    if (!stack) return;
    // The count at start is the baseline, so threads already on the coil cause no pop.
    _threads = stack->CurrentStackCount();
    Disposables().Add(stack->StackCount().Subscribe([this](const int& count) {
        // Changes add up until the next late update. A gain and a loss within one frame both count
        // and do not cancel out.
        if (count > _threads) _gained += count - _threads;
        if (count < _threads) _lost += _threads - count;
        _threads = count;
    }));
}

void HeroJuice::OnDisable() {
    // Takes the offset back from the camera that got it, which need not be the main camera by now.
    // KickCamera calls this too when the kick has run out.
    if (Engine::Graphics::Camera* camera = _kicked.Get()) camera->SetViewOffset(glm::vec3(0.0f));
    _kicked = {};
}

void HeroJuice::KickCamera() {
    if (_kickLeft <= 0.0f) {
        OnDisable();
        return;
    }
    const auto* world = GetRuntime().FindSystem<Engine::Graphics::RenderWorld>();
    Engine::Graphics::Camera* camera = world ? world->MainCamera() : nullptr;
    if (!camera) return;
    const float fade = _kickLeft / std::max(kickDuration, 1e-3f);
    // The vertical part stays between -1 and 0, so the camera only dips: with a kick of 0.18, at
    // most 0.18 down and 0.108 to a side, fading to nothing.
    camera->SetViewOffset(glm::vec3(std::sin(_kickLeft * 70.0f) * 0.6f, -0.5f - 0.5f * std::cos(_kickLeft * 50.0f), 0.0f) *
                          (cameraKick * fade));
    _kicked = Engine::Ref<Engine::Graphics::Camera>(camera);
}

void HeroJuice::OnLateUpdate() {
    const float dt = GetRuntime().GetTime().DeltaTime();
    // Guards the division by `dt` below. Gains and losses heard meanwhile stay counted for the
    // next frame that has time.
    if (dt <= 0.0f) return;
    if (_gained > 0) _popSpeed += gainPop;
    if (_lost > 0) _shakeLeft = shakeDuration;
    _gained = _lost = 0;

    float stretch = 0.0f;
    if (_body) {
        const float y = _body->LocalPosition().y;
        const float speed = (y - _lastBodyY) / dt;
        _lastBodyY = y;
        if (y > kAirborneAbove) _airborne = true;
        if (_airborne) stretch = std::min(std::abs(speed) * airStretch, 0.25f);
        if (_airborne && y < kLandedBelow) {
            _airborne = false;
            // `_bodySpeed` still holds the previous frame's speed here, from before the touch-down
            // frame. A fall at 8 gives 8 * 0.06 * 10 = 4.8 of downward spring speed, and the cap
            // of 12 limits it to 7.2.
            _squashSpeed -= std::min(std::abs(_bodySpeed), 12.0f) * landingSquash * 10.0f;
        }
        _bodySpeed = speed;
    }
    Step(dt);

    const float squash = std::clamp(_squash + stretch, -0.35f, 0.35f);
    const float pop = 1.0f + std::clamp(_pop, -0.2f, 0.3f);
    // The width changes half as much as the height, the other way, so the volume stays about the
    // same: a squash of 0.2 gives 0.9 * 1.2 * 0.9 = 0.972.
    const glm::vec3 shape(1.0f - 0.5f * squash, 1.0f + squash, 1.0f - 0.5f * squash);
    glm::vec3 position = _basePosition;
    // The ball's bottom stays on the road whatever its size and shape.
    position.y = RadiusFor(_threads) * _baseScale.y * pop * shape.y;
    if (_shakeLeft > 0.0f) {
        const float fade = _shakeLeft / std::max(shakeDuration, 1e-3f);
        position.x += std::sin(_shakePhase) * lossShake * fade;
    }
    Engine::Transform& self = GetTransform();
    self.SetLocalPosition(position);
    self.SetLocalScale(_baseScale * pop * shape);
    Roll(dt, RadiusFor(_threads) * _baseScale.y * pop);
    KickCamera();
}

void HeroJuice::Roll(float dt, float radius) {
    const HeroMover* mover = _mover.Get();
    if (!mover || radius <= 0.0f) return;
    // Rolling without slipping: the angle is the distance run over the radius, so speed 5 on
    // radius 0.5 turns 10 radians a second. The wrap at a full turn keeps the angle small and
    // precise.
    _roll = std::fmod(_roll + mover->HeroCurrentSpeed() / radius * dt, 2.0f * std::numbers::pi_v<float>);
    const glm::quat turn = glm::angleAxis(_roll, glm::vec3(1.0f, 0.0f, 0.0f));
    for (const Engine::Ref<Engine::Transform>* part : {&_rollCore, &_rollCoil}) {
        if (Engine::Transform* t = part->Get()) t->SetLocalRotation(turn);
    }
}

void HeroJuice::Step(float dt) {
    // A long frame moves the springs by at most 0.1 s, or about 24 substeps, with a shorter last
    // step for the remainder. The shake and kick timers below still take the whole `dt`.
    for (float left = std::min(dt, 0.1f); left > 0.0f; left -= kSubstep) {
        const float h = std::min(left, kSubstep);
        Spring(_squash, _squashSpeed, h);
        Spring(_pop, _popSpeed, h);
    }
    if (_shakeLeft > 0.0f) {
        _shakeLeft = std::max(_shakeLeft - dt, 0.0f);
        _shakePhase += dt * 55.0f;
    }
    _kickLeft = std::max(_kickLeft - dt, 0.0f);
}

}  // namespace Quib::Hero
