#pragma once
// A small but complete scene (road, blocks, gates with labels, hero, particles, HUD and a button)
// used by the GL tests, the render_demo tool and the renderer benchmark.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Renderer.h"

namespace Engine::Render::Demo {

struct DemoScene {
    std::vector<MeshInstance> meshes;
    std::vector<Billboard> particles;
    std::vector<WorldText> labels;
    std::vector<UiRect> ui;
    std::vector<UiText> uiText;
    FrameDesc frame;  // spans point into the vectors above: do not copy a DemoScene

    // Colours the tests look for.
    glm::vec4 buttonColor{0.0f};
    glm::vec2 buttonSample{0.0f};  // a point on the button face clear of its label, viewport pixels
    int distinctPairs = 0;         // distinct (mesh, material) pairs among opaque + transparent meshes
};

// Fills `scene` for a viewport of `viewportSize` pixels, creating its materials in `renderer`.
void BuildDemoScene(Renderer& renderer, glm::ivec2 viewportSize, DemoScene& scene);

}  // namespace Engine::Render::Demo
