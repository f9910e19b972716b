#pragma once
// How a work station shows itself on the level map: its volume as a box of its colour, tagged.
#include <string_view>

#include "engine/core/GameObject.h"
#include "kit/sketch/SketchAreas.h"
#include "kit/sketch/TrackSketch.h"

namespace Quib::Interactive {

inline void SketchStation(const Engine::GameObject& station, std::string_view legend, std::string_view tag, glm::vec4 color,
                          Zelmaron::Sketch::TrackSketch& sketch) {
    using namespace Zelmaron::Sketch;
    const Area area = ColliderArea(station);
    sketch.Add({.legend = legend, .layer = Layer::Station, .min = area.min, .max = area.max, .fill = color, .edge = kInk,
                .least = 6.0f, .tag = tag});
}

}  // namespace Quib::Interactive
