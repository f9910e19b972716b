#pragma once
// Everything that costs the hero threads on contact. The hero finds it from the touched collider
// (on the obstacles layer) on that collider's object or a parent, calls DoOnCollision once per
// contact and then removes Value threads. An obstacle is not used up by a contact.
namespace Engine {
class Transform;
}

namespace Quib::Interactive {

class IObstacle {
public:
    virtual ~IObstacle() = default;
    virtual Engine::Transform& Transform() const = 0;
    // Threads one contact costs.
    virtual int Value() const = 0;
    virtual void DoOnCollision() = 0;
};

}  // namespace Quib::Interactive
