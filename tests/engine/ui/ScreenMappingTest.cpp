/*
 * Checks how window positions, viewport pixels and the 1080x1920 reference space with y pointing
 * up convert into one another. Mappings are built either from a framebuffer size, which places the
 * viewport first, or straight from a viewport rectangle. Hit tests run through the same mapping,
 * so their window numbers follow from the viewport origin and scale of each case.
 */
#include "engine/ui/ScreenMapping.h"

#include <gtest/gtest.h>

namespace Engine::Ui {
namespace {

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(UiScreenMapping, ConvertsWindowViewportAndReference) {
    // 1920x1080 window: 608x1080 viewport starting at x=656; scale = 1080/1920 = 0.5625
    // (608/1080 = 0.56296 is slightly larger, so the height decides and the 0.5 px left over is split on both sides).
    const ScreenMapping m = ScreenMapping::ForFramebuffer({1920, 1080});
    EXPECT_EQ(m.Viewport(), (PixelRect{656, 0, 608, 1080}));
    EXPECT_FLOAT_EQ(m.Scale(), 0.5625f);

    struct Case {
        const char* name;
        glm::vec2 window;
        glm::vec2 reference;
    };
    // The exact scale needs only 1080 * 0.5625 = 607.5 of the 608 viewport pixels, so reference x
    // = 0 lies at 656 + 0.25. The y values swap ends because window y runs down.
    const Case cases[] = {
        {"top-left of the reference", {656.25f, 0.0f}, {0.0f, 1920.0f}},
        {"bottom-right", {656.25f + 607.5f, 1080.0f}, {1080.0f, 0.0f}},
        {"centre", {960.0f, 540.0f}, {540.0f, 960.0f}},
    };
    for (const auto& c : cases) {
        ExpectNear(m.WindowToReference(c.window), c.reference, c.name);
        // The same pairs are checked backwards, so the two conversions must stay inverses of each
        // other.
        ExpectNear(m.ReferenceToWindow(c.reference), c.window, c.name);
    }
    // Viewport coordinates only lose the viewport's corner, with no scale and no flip: 700 - 656 =
    // 44, and y stays 10.
    ExpectNear(m.WindowToViewport({700, 10}), {44, 10}, "window to viewport");
}

TEST(UiScreenMapping, HighDensityScalesWindowPixels) {
    // Window reports 540x960 points, framebuffer is 1080x1920 pixels.
    const ScreenMapping m = ScreenMapping::ForFramebuffer({1080, 1920}, glm::vec2(2.0f));
    EXPECT_FLOAT_EQ(m.Scale(), 1.0f);
    // Points become pixels before the mapping: 270 * 2 = 540, and 1920 - 480 * 2 = 960.
    ExpectNear(m.WindowToReference({270, 480}), {540, 960}, "centre");
    ExpectNear(m.WindowToReference({0, 0}), {0, 1920}, "corner");
}

TEST(UiScreenMapping, ViewportRectIsTopLeftPixels) {
    const ScreenMapping m(PixelRect{0, 0, 540, 960});
    const Rect button{{340, 700}, {400, 120}};  // reference units, y up
    const glm::vec4 px = m.ToViewportRect(button);
    EXPECT_FLOAT_EQ(px.x, 170.0f);
    // The top edge in pixels comes from the button's upper edge, 700 + 120 = 820, giving 550 at
    // scale 0.5.
    EXPECT_FLOAT_EQ(px.y, (1920.0f - 820.0f) * 0.5f);
    EXPECT_FLOAT_EQ(px.z, 200.0f);
    EXPECT_FLOAT_EQ(px.w, 60.0f);
}

// A tall viewport shows the reference screen's width and more than its height, centred.
TEST(UiScreenMapping, TheVisibleRectangleOfATallViewport) {
    const ScreenMapping tall(PixelRect{0, 0, 390, 844});
    const Rect visible = tall.VisibleRect();
    EXPECT_NEAR(visible.size.x, 1080.0f, 1e-2f);
    EXPECT_NEAR(visible.size.y, 844.0f * 1080.0f / 390.0f, 1e-2f);
    // The width sets the scale here, so about 2337 units are visible in height and the lower edge
    // falls near -209, below the reference screen.
    EXPECT_NEAR(visible.min.y, (1920.0f - visible.size.y) / 2.0f, 1e-2f);
    ExpectNear(tall.WindowToReference({0, 0}), {0.0f, visible.Max().y}, "top-left corner");
    const Rect exact = ScreenMapping::ForFramebuffer({540, 960}).VisibleRect();
    ExpectNear(exact.min, {0, 0}, "9:16 min");
    ExpectNear(exact.size, kReferenceSize, "9:16 size");
}

TEST(UiScreenMapping, HitTestsInWindowPixels) {
    const ScreenMapping m = ScreenMapping::ForFramebuffer({1000, 960});  // viewport x 230..770
    const Rect button{{340, 700}, {400, 120}};                          // window x 400..600, y 550..610
    struct Case {
        glm::vec2 window;
        bool hit;
    };
    // The left edge itself counts as a hit, and the misses lie one pixel beyond each of the four
    // sides.
    const Case cases[] = {
        {{500, 580}, true},  {{400, 550.5f}, true}, {{399, 580}, false},
        {{601, 580}, false}, {{500, 549}, false},   {{500, 611}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(m.HitTest(c.window, button), c.hit) << c.window.x << "," << c.window.y;

    // A full-screen rectangle never claims a pointer in the letterbox bars.
    const Rect full = ReferenceRect();
    EXPECT_TRUE(m.HitTest({231, 10}, full));
    EXPECT_FALSE(m.HitTest({100, 480}, full));
    EXPECT_FALSE(m.HitTest({900, 480}, full));
}

TEST(UiScreenMapping, EmptyViewportIsSafe) {
    const ScreenMapping m = ScreenMapping::ForFramebuffer({0, 0});
    EXPECT_EQ(m.Scale(), 0.0f);
    ExpectNear(m.WindowToReference({10, 10}), {0, 0}, "no division by zero");
    // The conversion above falls back to the origin, a corner of the reference rectangle, so an
    // empty viewport has to refuse the hit by itself.
    EXPECT_FALSE(m.HitTest({0, 0}, ReferenceRect()));
}

}  // namespace
}  // namespace Engine::Ui
