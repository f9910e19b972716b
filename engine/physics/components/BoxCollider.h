#pragma once
// A box collider: centre and full size in the object's space.
#include "engine/physics/components/Collider.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Physics {

class BoxCollider final : public Collider {
public:
    static void Register(TypeRegistry& types);

    const glm::vec3& Size() const { return size_; }
    void SetSize(const glm::vec3& size) {
        size_ = size;
        ShapeChanged();
    }

    ColliderDesc Shape() const override {
        ColliderDesc d;
        d.shape = ShapeKind::Box;
        d.center = center_;
        d.size = size_;
        d.isTrigger = isTrigger_;
        return d;
    }

private:
    glm::vec3 size_{1.0f};
};

}  // namespace Engine::Physics
