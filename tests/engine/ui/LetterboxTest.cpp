#include "engine/ui/Letterbox.h"

#include <gtest/gtest.h>

namespace Engine::Ui {
namespace {

TEST(UiLetterbox, CentresNineBySixteen) {
    struct Case {
        glm::ivec2 surface;
        PixelRect expected;
    };
    const Case cases[] = {
        {{540, 960}, {0, 0, 540, 960}},        // exact portrait
        {{1080, 1920}, {0, 0, 1080, 1920}},
        {{1920, 1080}, {656, 0, 608, 1080}},   // landscape: bars left and right
        {{1000, 1000}, {218, 0, 563, 1000}},   // square
        {{540, 1200}, {0, 120, 540, 960}},     // taller than 9:16: bars top and bottom
        {{541, 960}, {0, 0, 540, 960}},        // one pixel too wide: odd pixel goes right
        {{1, 1}, {0, 0, 1, 1}},                // tiny surface keeps at least one pixel
        {{0, 960}, {0, 0, 0, 0}},              // degenerate sizes give an empty viewport
        {{540, 0}, {0, 0, 0, 0}},
        {{-5, 100}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Letterbox(c.surface), c.expected) << c.surface.x << "x" << c.surface.y;
    }
}

// A tall phone is filled (the view widens up and down); anything else keeps the letterbox.
TEST(UiLetterbox, TheGameViewportFillsTallSurfaces) {
    struct Case {
        glm::ivec2 surface;
        PixelRect expected;
    };
    const Case cases[] = {
        {{390, 844}, {0, 0, 390, 844}},
        {{540, 960}, {0, 0, 540, 960}},
        {{1920, 1080}, {656, 0, 608, 1080}},
        {{0, 960}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameViewport(c.surface), c.expected) << c.surface.x << "x" << c.surface.y;
    }
}

TEST(UiLetterbox, RejectsBadAspect) {
    EXPECT_TRUE(Letterbox({100, 100}, 0.0f).Empty());
    EXPECT_TRUE(Letterbox({100, 100}, -1.0f).Empty());
    EXPECT_TRUE(Letterbox({100, 100}, std::numeric_limits<float>::infinity()).Empty());
    EXPECT_TRUE(Letterbox({100, 100}, std::numeric_limits<float>::quiet_NaN()).Empty());
    EXPECT_EQ(Letterbox({400, 100}, 2.0f), (PixelRect{100, 0, 200, 100}));
}

}  // namespace
}  // namespace Engine::Ui
