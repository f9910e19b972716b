/*
 * Switches a pooled object on and off and puts it back into the pool given to Initialize.
 */
#include "kit/pool/ExamplePoolObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "kit/pool/AbstractPool.h"

namespace Zelmaron::Pool {

void ExamplePoolObject::Register(Engine::TypeRegistry& types) { types.Component<ExamplePoolObject>("ExamplePoolObject"); }

void ExamplePoolObject::Initialize(AbstractPool& pool) { _thisPool = Engine::Ref<AbstractPool>(&pool); }

void ExamplePoolObject::TurnOn() {
    _idle = false;
    GetGameObject().SetActive(true);
}

void ExamplePoolObject::TurnOff() {
    if (_idle) return;
    // Set before deactivation, so a TurnOff triggered by SetActive returns early and the object is
    // queued once. Without a live pool it is only deactivated.
    _idle = true;
    GetGameObject().SetActive(false);
    if (AbstractPool* pool = _thisPool.Get()) pool->ReturnToPool(*this);
}

}  // namespace Zelmaron::Pool
