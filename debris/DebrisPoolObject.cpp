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

void DebrisPoolObject::TurnOn() {
    _idle = false;
    GetGameObject().SetActive(true);
    if (Rigidbody* body = _body.Get()) body->SetIsKinematic(false);
}

void DebrisPoolObject::TurnOff() {
    if (_idle) return;
    if (Rigidbody* body = _body.Get()) body->SetIsKinematic(true);
    GetGameObject().SetActive(false);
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
