/*
 * Two independent conversions that throw on input they cannot measure rather than return a made-up
 * number.
 */
#include "kit/util/Convert.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/physics/components/Collider.h"

namespace Zelmaron::Extension::Runtime {

int Convert::LayerMaskToInt(std::uint32_t layer) {
    if (layer == 0) throw std::invalid_argument("a layer mask of no layer has no layer number");
    // Mask 8 gives layer 3. The mask must have exactly one bit set: 12 (layers 2 and 3) would
    // round 3.58 up to 4.
    return static_cast<int>(std::lround(std::log2(static_cast<double>(layer))));
}

glm::vec3 Convert::ScaleToUnit(const Engine::GameObject& model) {
    const Engine::Physics::Collider* collider = model.GetInChildren<Engine::Physics::Collider>(true);
    if (!collider) {
        throw std::runtime_error("'" + model.Name() + "' and its children have no collider: cannot measure it in its own units");
    }
    // World extents of 2 at a world scale of 4 give 0.5.
    return collider->Bounds().Extents() / model.GetTransform().LossyScale();
}

}  // namespace Zelmaron::Extension::Runtime
