#pragma once
// The picture of a level map: the track cut into side-by-side columns of equal length, z running
// up each column and x stretched, a z ruler beside each column, a title and a legend.
#include <string>

#include <glm/vec2.hpp>

#include "app/HeroPath.h"
#include "app/LevelMap.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Image.h"

namespace App {

// Where the world lands in the picture.
struct MapLayout {
    static constexpr float kPixelsPerX = 22.0f;  // across the track
    static constexpr float kPixelsPerZ = 9.0f;   // along it
    // World z a column repeats of its neighbours at either end, so nothing is cut at a column's edge.
    static constexpr float kOverlap = 2.5f;

    float zStart = 0.0f;        // bottom of the first column, a multiple of the ruler's step
    float columnLength = 50.0f;  // world z per column
    int columns = 1;
    float xMin = 0.0f, xMax = 0.0f;  // world x of a column's left and right edges
    glm::vec2 firstColumn{0.0f};     // pixel of the first column's top-left corner
    float columnStride = 0.0f;       // pixels from one column to the next
    int width = 0, height = 0;       // of the picture

    float ColumnWidth() const { return (xMax - xMin) * kPixelsPerX; }
    float ColumnHeight() const { return (columnLength + 2.0f * kOverlap) * kPixelsPerZ; }
    // The pixel of world (x, z) drawn in `column` (outside it when z is not in its range).
    glm::vec2 ToPixel(int column, glm::vec2 world) const;
};

// Throws std::runtime_error for a level too long or too wide to draw.
MapLayout LayOutMap(const LevelMap& map);

// `title` heads the picture; `path` (may be null) is drawn over the track.
Engine::Render::Image DrawMap(const LevelMap& map, const MapLayout& layout, const HeroPath* path, const std::string& title,
                              const Engine::Render::FontAtlas& font);

}  // namespace App
