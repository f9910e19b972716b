// The layout of a level map: columns of equal length that hold the whole level, and a refusal
// for a level too long or too wide to draw.
#include <stdexcept>

#include <gtest/gtest.h>

#include "app/MapPicture.h"

namespace {

App::LevelMap Road(glm::vec2 min, glm::vec2 max) {
    App::LevelMap map;
    map.road.push_back({min, max});
    map.extent = map.road.front();
    return map;
}

TEST(MapLayout, ColumnsHoldTheWholeLevelAndStartOnARulerStep) {
    const App::MapLayout layout = App::LayOutMap(Road({-2.5f, -10.0f}, {2.5f, 163.0f}));
    EXPECT_EQ(layout.columns, 3);
    EXPECT_LE(layout.columnLength, 60.0f);
    EXPECT_EQ(layout.zStart, -15.0f);
    EXPECT_GE(layout.zStart + layout.columnLength * static_cast<float>(layout.columns), 163.0f);
    // The end of a column starts the next, one stride to the right; both show it, inside them.
    const float edge = layout.zStart + layout.columnLength;
    const glm::vec2 top = layout.ToPixel(0, {0.0f, edge}), bottom = layout.ToPixel(1, {0.0f, edge});
    EXPECT_FLOAT_EQ(bottom.x - top.x, layout.columnStride);
    EXPECT_GT(top.y, layout.firstColumn.y);
    EXPECT_LT(bottom.y, layout.firstColumn.y + layout.ColumnHeight());
    EXPECT_FLOAT_EQ(bottom.y - top.y, layout.columnLength * App::MapLayout::kPixelsPerZ);
    EXPECT_LE(layout.firstColumn.y + layout.ColumnHeight(), static_cast<float>(layout.height));
}

TEST(MapLayout, RefusesALevelTooLongOrTooWideToDraw) {
    EXPECT_THROW(App::LayOutMap(Road({-2.5f, 0.0f}, {2.5f, 1e6f})), std::runtime_error);
    EXPECT_THROW(App::LayOutMap(Road({-1e4f, 0.0f}, {2.5f, 100.0f})), std::runtime_error);
}

}  // namespace
