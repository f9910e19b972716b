/*
 * Holds the tuning values and scene references of a coil as registered fields with read-only
 * getters: a stack takes the size per unit and the durations, FindSkeinTemplate the unit and the
 * coil.
 */
#pragma once
// Tuning shared by the coil stacks and the skein fillers.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {
class TypeRegistry;
namespace Graphics {
class MeshRenderer;
}
}  // namespace Engine

namespace Quib::Stack {

class StackSettings final : public Engine::Component {
public:
    static constexpr int kMaxThickness = 100;  // layers a skein filler builds
    static void Register(Engine::TypeRegistry& types);

    double SplineSizeChangePerUnit() const { return splineSizeChangePerUnit; }
    float AddUnitDurationNormal() const { return addUnitDurationNormal; }
    float RemoveUnitDurationNormal() const { return removeUnitDurationNormal; }
    int Thickness() const { return thickness; }
    Engine::Transform* Coil() const { return coil.Get(); }
    Engine::Graphics::MeshRenderer* ZeroPoint() const { return zeroPoint.Get(); }
    // Zero on all axes and read from no field; GetIterationScaleDelta returns the same.
    glm::vec3 IterationScaleDelta() const { return glm::vec3(0.0f); }
    glm::vec3 GetIterationScaleDelta() const { return IterationScaleDelta(); }

private:
    // This default lies outside the registered range, which starts above 0.
    double splineSizeChangePerUnit = 0.0;
    float addUnitDurationNormal = 0.0f;
    float removeUnitDurationNormal = 0.0f;
    int thickness = 9;
    // Either reference may be unset; FindSkeinTemplate turns that into a DataError.
    Engine::Ref<Engine::Transform> coil;
    Engine::Ref<Engine::Graphics::MeshRenderer> zeroPoint;
};

}  // namespace Quib::Stack
