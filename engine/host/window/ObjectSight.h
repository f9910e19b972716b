#pragma once
// How much of one object a drawn frame shows: its screen box (the projection of its meshes'
// world bounds) and, by drawing the frame again with the object hidden and alone, the pixels of
// its silhouette and those of them the frame shows (where hiding it changes the picture clearly).
#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Runtime.h"
#include "engine/host/window/SceneView.h"
#include "engine/render/RenderTarget.h"

namespace Engine {

struct ObjectSight {
    std::string name;
    bool found = false;
    // Picture pixels (x0, y0, x1, y1), y down; empty when a part of it is behind the camera.
    std::optional<glm::vec4> box;
    long pixels = 0;   // of its silhouette, drawn alone
    long visible = 0;  // of the silhouette, those the frame shows

    std::string Json(int frame, glm::ivec2 pictureSize) const;
};

// Draws the runtime's frame three more times into `target` (the object hidden, alone, and
// nothing but the sky) and compares them with `frame`, the picture as drawn.
ObjectSight MeasureSight(Runtime& runtime, std::string_view name, SceneView& scene, const Render::RenderTarget& target,
                         Ui::PixelRect viewport, const Render::Image& frame);

}  // namespace Engine
