#pragma once
// A material asset: colour, optional emission, lit or unlit, optional alpha blending. Shared by
// every renderer that uses it (one instance per path for the run of the program).
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/io/Asset.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Graphics {

class Material final : public Asset {
public:
    glm::vec4 color{1.0f};
    glm::vec3 emission{0.0f};
    bool lit = true;
    bool transparent = false;

    static void Register(TypeRegistry& types);
};

}  // namespace Engine::Graphics
