#pragma once
// A capsule collider: centre, radius and full tip-to-tip height along `direction` (0 = x, 1 = y,
// 2 = z) in the object's space. A height below twice the radius gives a sphere.
#include "engine/physics/components/Collider.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Physics {

class CapsuleCollider final : public Collider {
public:
    static void Register(TypeRegistry& types);

    float Radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        ShapeChanged();
    }
    float Height() const { return height_; }
    void SetHeight(float height) {
        height_ = height;
        ShapeChanged();
    }
    int Direction() const { return direction_; }
    void SetDirection(int direction) {
        direction_ = direction;
        ShapeChanged();
    }

    ColliderDesc Shape() const override {
        ColliderDesc d;
        d.shape = ShapeKind::Capsule;
        d.center = center_;
        d.radius = radius_;
        d.height = height_;
        d.axis = direction_;
        d.isTrigger = isTrigger_;
        return d;
    }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace Engine::Physics
