// What the player sees of the hero in the shipped levels, along their winning tapes: at the
// moments the camera or the track most often hid it (the swing just after the tap, a rope ride,
// the run among the finish gates), `skein shot --sight Hero` finds its screen box inside the
// picture and most of its silhouette shown. Runs under xvfb-run (CTest); skips without a display.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/window/Window.h"
#include "tests/app/SkeinProcess.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kSource = SKEIN_SOURCE_DIR;

struct Moment {
    int frame;
    const char* what;
};

TEST(HeroSight, TheHeroIsInViewAndShownAtTheMomentsThatHidItOnce) {
    if (!Engine::Window::DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run -a)";
    const std::map<int, std::vector<Moment>> levels = {
        {1,
         {{64, "the swing after the tap"},
          {70, "the swing after the tap"},
          {1252, "below the third finish gate's beam"},
          {1372, "below the fifth finish gate's beam"}}},
        {6, {{990, "getting on the first rope"}, {1060, "on the first rope"}}},
    };
    // The box may reach this far out of the picture (pixels): a projected box is a little wider
    // than the ball it holds.
    constexpr double kMargin = 2.0;
    constexpr double kLeastShown = 0.75;
    for (const auto& [level, moments] : levels) {
        TestSupport::TempDir dir;
        std::string frames;
        for (const Moment& m : moments) frames += (frames.empty() ? "" : ",") + std::to_string(m.frame);
        const auto out = dir.Path() / "shots";
        const std::string tape = kSource + "/tests/levels/level" + std::to_string(level) + ".win.tape";
        const auto r = SkeinTest::RunSkein({"shot", "--assets", kSource + "/assets", "--scene", std::to_string(level), "--input",
                                            tape, "--frames", frames, "--size", "360x640", "--out", out.string(), "--sight", "Hero"},
                                           dir.Path());
        ASSERT_EQ(r.code, 0) << r.err;
        for (const Moment& m : moments) {
            SCOPED_TRACE("level " + std::to_string(level) + " frame " + std::to_string(m.frame) + ": " + m.what);
            char name[32];
            std::snprintf(name, sizeof name, "frame_%04d.json", m.frame);
            const nlohmann::json sight = nlohmann::json::parse(SkeinTest::ReadFile(out / name));
            ASSERT_TRUE(sight["found"].get<bool>());
            ASSERT_TRUE(sight["box"].is_array()) << "the hero is behind the camera";
            const auto box = sight["box"].get<std::vector<double>>();
            EXPECT_GE(box[0], -kMargin) << sight;
            EXPECT_GE(box[1], -kMargin) << sight;
            EXPECT_LE(box[2], 360 + kMargin) << sight;
            EXPECT_LE(box[3], 640 + kMargin) << sight;
            const double pixels = sight["pixels"].get<double>();
            ASSERT_GT(pixels, 200.0) << "the hero is drawn big enough to judge: " << sight;
            EXPECT_GE(sight["visible"].get<double>() / pixels, kLeastShown) << sight;
        }
    }
}

}  // namespace
