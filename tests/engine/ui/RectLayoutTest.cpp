/*
 * Checks how a layout resolves to a rectangle inside its parent, in units with y pointing up.
 * Resolve takes the layout and the parent rectangle and returns a rectangle in the parent's own
 * coordinate space, so a result can serve as the parent of the next layout. The tests cover single
 * layouts from a table, then a two-level chain, then the edge rule of Contains.
 */
#include "engine/ui/RectLayout.h"

#include <gtest/gtest.h>

namespace Engine::Ui {
namespace {

struct AnchorCase {
    const char* name;
    RectLayout layout;
    Rect expected;
};

TEST(UiRectLayout, ResolvesAgainstParent) {
    const Rect parent{{100.0f, 200.0f}, {1000.0f, 2000.0f}};
    const AnchorCase cases[] = {
        {"centred point anchor", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
         {{500.0f, 1150.0f}, {200.0f, 100.0f}}},
        {"top-right corner, pivot top-right, inset",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {300, 80}}, {{790.0f, 2100.0f}, {300.0f, 80.0f}}},
        {"bottom-left corner, pivot bottom-left", {{0, 0}, {0, 0}, {0, 0}, {5, 6}, {50, 40}},
         {{105.0f, 206.0f}, {50.0f, 40.0f}}},
        {"full stretch", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, parent},
        {"stretch with 20 inset each side", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
         {{120.0f, 220.0f}, {960.0f, 1960.0f}}},
        {"horizontal stretch bar at top", {{0, 1}, {1, 1}, {0.5f, 1.0f}, {0, 0}, {0, 150}},
         {{100.0f, 2050.0f}, {1000.0f, 150.0f}}},
        {"stretch with pivot offsets the moved span", {{0.25f, 0}, {0.75f, 0}, {0, 0}, {10, 0}, {0, 60}},
         {{360.0f, 200.0f}, {500.0f, 60.0f}}},
        {"negative size collapses at the pivot", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-1200, -2100}},
         {{600.0f, 1200.0f}, {0.0f, 0.0f}}},
    };
    for (const auto& c : cases) {
        // Size is the anchor span times the parent size plus the size delta, held at zero or
        // above. The pivot then places it: the bar at the top has height 0 + 150, and its pivot y
        // of 1 gives 200 + 2000 - 150 = 2050.
        const Rect r = Resolve(c.layout, parent);
        EXPECT_FLOAT_EQ(r.min.x, c.expected.min.x) << c.name;
        EXPECT_FLOAT_EQ(r.min.y, c.expected.min.y) << c.name;
        EXPECT_FLOAT_EQ(r.size.x, c.expected.size.x) << c.name;
        EXPECT_FLOAT_EQ(r.size.y, c.expected.size.y) << c.name;
    }
}

TEST(UiRectLayout, NestsChildInsideResolvedParent) {
    // A panel centred on the screen, a button at the panel's bottom centre 40 units up.
    const Rect panel = Resolve({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600}}, ReferenceRect());
    // The anchor point is x = 140 + 800 / 2 = 540, and half the button's 400 goes to its left,
    // giving 340. In y it is 660 + 40 = 700.
    const Rect button = Resolve({{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {400, 120}}, panel);
    EXPECT_FLOAT_EQ(panel.min.x, 140.0f);
    EXPECT_FLOAT_EQ(panel.min.y, 660.0f);
    EXPECT_FLOAT_EQ(button.min.x, 340.0f);
    EXPECT_FLOAT_EQ(button.min.y, 700.0f);
    EXPECT_FLOAT_EQ(button.Max().y, 820.0f);
}

TEST(UiRectLayout, ContainsIsHalfOpen) {
    const Rect r{{10, 10}, {20, 20}};
    EXPECT_TRUE(r.Contains({10, 10}));
    EXPECT_TRUE(r.Contains({29.9f, 29.9f}));
    EXPECT_FALSE(r.Contains({30, 20}));
    EXPECT_FALSE(r.Contains({20, 30}));
    EXPECT_FALSE(r.Contains({9.9f, 20}));
    // A rectangle without area contains nothing, not even its own corner.
    EXPECT_FALSE((Rect{{0, 0}, {0, 0}}.Contains({0, 0})));
}

}  // namespace
}  // namespace Engine::Ui
