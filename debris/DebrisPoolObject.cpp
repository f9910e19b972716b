#include "debris/DebrisPoolObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/components/Rigidbody.h"
#include "kit/pool/AbstractPool.h"

namespace Zelmaron::DestructibleBuilding::Runtime {

using Engine::Physics::Rigidbody;

void DebrisPoolObject::Register(Engine::TypeRegistry& types) { types.Component<DebrisPoolObject>("DebrisPoolObject"); }

void DebrisPoolObject::FindBody() {
    if (!_body) _body = Engine::Ref<Rigidbody>(GetGameObject().Get<Rigidbody>());
}

void DebrisPoolObject::OnCreate() { FindBody(); }

// The pool makes its copies inactive, before they are ever created: the body is found here too.
void DebrisPoolObject::Initialize(Pool::AbstractPool& pool) {
    _pool = Engine::Ref<Pool::AbstractPool>(&pool);
    FindBody();
}

void DebrisPoolObject::OnUpdate() {
    if (GetTransform().Position().y < DestructionHeight) TurnOff();
}

// The body's kind is switched while the object is inactive: the body waits out of the simulation
// then, and the switch neither rebuilds it nor allocates.
void DebrisPoolObject::TurnOn() {
    _idle = false;
    if (Rigidbody* body = _body.Get()) body->SetIsKinematic(false);
    GetGameObject().SetActive(true);
}

void DebrisPoolObject::TurnOff() {
    if (_idle) return;
    GetGameObject().SetActive(false);
    if (Rigidbody* body = _body.Get()) body->SetIsKinematic(true);
    // An object that was inactive already (a fresh copy) has no disable to queue it.
    ReturnToPool();
}

void DebrisPoolObject::OnDisable() {
    if (!IsDestroyed()) ReturnToPool();
}

void DebrisPoolObject::ReturnToPool() {
    if (_idle) return;
    _idle = true;
    if (Pool::AbstractPool* pool = _pool.Get()) pool->ReturnToPool(*this);
}

}  // namespace Zelmaron::DestructibleBuilding::Runtime
