#pragma once
// Conversions: a one-layer mask to its layer number, and a model's half size in its own units.
#include <cstdint>

#include <glm/vec3.hpp>

namespace Engine {
class GameObject;
}

namespace Zelmaron::Extension::Runtime {

class Convert {
public:
    // log2 of the mask, rounded to the nearest integer; throws std::invalid_argument for 0.
    static int LayerMaskToInt(std::uint32_t layer);
    // The extents of the world bounds of the first collider on the model or its children, divided
    // by the model's world scale; throws std::runtime_error when there is no collider.
    static glm::vec3 ScaleToUnit(const Engine::GameObject& model);
};

}  // namespace Zelmaron::Extension::Runtime
