#pragma once
// One solid contact as a collider's collision streams report it.
namespace Engine::Physics {

class Collider;

struct Collision {
    // The other collider of the pair: valid for the duration of the handler; keep a Ref<Collider>
    // to hold on to it longer.
    Collider* collider = nullptr;

    Collider* Other() const { return collider; }
};

}  // namespace Engine::Physics
