#pragma once
// A sphere collider: centre and radius in the object's space (the largest axis scale applies).
#include "engine/physics/components/Collider.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Physics {

class SphereCollider final : public Collider {
public:
    static void Register(TypeRegistry& types);

    float Radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        ShapeChanged();
    }

    ColliderDesc Shape() const override {
        ColliderDesc d;
        d.shape = ShapeKind::Sphere;
        d.center = center_;
        d.radius = radius_;
        d.isTrigger = isTrigger_;
        return d;
    }

private:
    float radius_ = 0.5f;
};

}  // namespace Engine::Physics
