#pragma once
// The hero's model reacts to what happens to it: it stretches in the air and squashes on
// landing, pops when threads are gained, shakes when they are lost, and sits on the road at the
// height its coil's size gives; a hit on an obstacle plays a puff of threads and kicks the main
// camera (an offset of its viewpoint: the rig's placing of it is left alone).
// Put on the object above the animated body; it owns that object's transform (the clips move the
// body below it).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class TypeRegistry;
class Transform;
namespace Fx {
class ParticleSystemComponent;
}
namespace Graphics {
class Camera;
}
}  // namespace Engine

namespace Quib::Hero {

class HeroMover;

class HeroJuice final : public Engine::Component {
public:
    HeroJuice() { TickOn(Engine::Tick::LateUpdate); }
    static void Register(Engine::TypeRegistry& types);

    // Ball radius in the model's units for `threads` on the coil.
    float RadiusFor(int threads) const { return coreRadius + radiusPerThread * static_cast<float>(threads); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void Step(float dt);
    void Roll(float dt, float radius);
    void KickCamera();

    float coreRadius = 0.29f;
    float radiusPerThread = 0.00225f;
    float airStretch = 0.025f;    // stretch per unit of vertical speed while airborne
    float landingSquash = 0.06f;  // squash per unit of speed at touch-down
    float gainPop = 2.5f;         // speed given to the pop by a gain
    float lossShake = 0.08f;      // sideways amplitude of the shake
    float shakeDuration = 0.3f;
    Engine::Ref<Engine::Fx::ParticleSystemComponent> hitEffect;
    float cameraKick = 0.18f;  // metres the camera jolts on a hit
    float kickDuration = 0.3f;

    Engine::Transform* _body = nullptr;
    // The ball's core and coil roll together, as fast as the hero runs over their radius.
    Engine::Ref<Engine::Transform> _rollCore, _rollCoil;
    Engine::Ref<HeroMover> _mover;
    float _roll = 0.0f;
    glm::vec3 _basePosition{0.0f};
    glm::vec3 _baseScale{1.0f};
    int _threads = 0;
    int _gained = 0;
    int _lost = 0;
    float _lastBodyY = 0.0f;
    float _bodySpeed = 0.0f;
    bool _airborne = false;
    float _squash = 0.0f, _squashSpeed = 0.0f;
    float _pop = 0.0f, _popSpeed = 0.0f;
    float _shakeLeft = 0.0f, _shakePhase = 0.0f;
    float _kickLeft = 0.0f;
    Engine::Ref<Engine::Graphics::Camera> _kicked;  // the camera whose view the kick offsets
};

}  // namespace Quib::Hero
