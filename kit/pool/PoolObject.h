#pragma once
// Base of every object an AbstractPool holds: it switches itself on and off, and hands itself
// back to its pool when turned off.
#include "engine/core/Component.h"

namespace Engine::Physics {
class Rigidbody;
}

namespace Zelmaron::Pool {

class AbstractPool;

class PoolObject : public Engine::Component {
public:
    // The object's rigid body, for callers that set its mass or push it (may be null).
    virtual Engine::Physics::Rigidbody* Body() const = 0;
    // Remembers the owning pool; called once, right after the object is made.
    virtual void Initialize(AbstractPool& pool) = 0;
    // Makes the object active and ready for use.
    virtual void TurnOn() = 0;
    // Makes the object inactive and returns it to its pool.
    virtual void TurnOff() = 0;
};

}  // namespace Zelmaron::Pool
