#pragma once
// A material asset: colour, optional emission, lit or unlit, optional alpha blending, an optional
// surface pattern. Shared by every renderer that uses it (one instance per path for the run of
// the program).
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/io/Asset.h"
#include "engine/io/Enum.h"
#include "engine/render/RenderTypes.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Render {
SKEIN_ENUM_NAMES(Pattern, {Pattern::None, "None"}, {Pattern::Tiles, "Tiles"}, {Pattern::Stripes, "Stripes"})
}

namespace Engine::Graphics {

class Material final : public Asset {
public:
    glm::vec4 color{1.0f};
    glm::vec3 emission{0.0f};
    bool lit = true;
    bool transparent = false;
    Render::Pattern pattern = Render::Pattern::None;
    glm::vec4 patternColor{0.0f, 0.0f, 0.0f, 1.0f};
    float patternScale = 1.0f;

    Render::MaterialDesc Desc() const {
        return {color, emission, lit, transparent, pattern, glm::vec3(patternColor), patternScale};
    }

    static void Register(TypeRegistry& types);
};

}  // namespace Engine::Graphics
