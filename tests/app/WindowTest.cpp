// `skein play` and `skein shot` as a player and a designer use them, on the fixture menu: a taped
// click on its PLAY button loads the level; the pictures are real; the sound reaches the audio
// device (SDL's file-writing driver stands in for speakers); SIGTERM ends either cleanly.
// Runs under xvfb-run (CTest); skips without a display.
#include <algorithm>
#include <array>
#include <csignal>
#include <map>
#include <set>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "engine/store/KeyValueStore.h"
#include "engine/window/Window.h"
#include "tests/app/SkeinProcess.h"
#include "tests/support/TempDir.h"

namespace {

using SkeinTest::ReadFile;
using SkeinTest::RunSkein;

const std::string kFixtures = std::string(SKEIN_SOURCE_DIR) + "/tests/app/fixtures";

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::array<int, 3> At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    std::size_t Colours() const {  // distinct colours at 4 bits per channel
        std::set<int> set;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) set.insert(((rgb[i] >> 4) << 8) | ((rgb[i + 1] >> 4) << 4) | (rgb[i + 2] >> 4));
        return set.size();
    }
};

Picture Load(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (data) {
        p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
        stbi_image_free(data);
    }
    return p;
}

void ExpectNear(std::array<int, 3> actual, std::array<int, 3> expected, int tolerance, const char* what) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], tolerance) << what << " channel " << c;
}

TEST(Window, WithoutADisplayPlaySaysWhatToDo) {
    TestSupport::TempDir dir;
    const std::map<std::string, std::string> noDisplay = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
    const auto help = RunSkein({"play", "--help"}, dir.Path(), noDisplay);
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--record"), std::string::npos);
    for (const std::vector<std::string>& command : {std::vector<std::string>{"play"}, {"shot", "--frames", "1", "--out", "/tmp"}}) {
        const auto r = RunSkein(command, dir.Path(), noDisplay);
        EXPECT_EQ(r.code, 2) << command[0];
        EXPECT_NE(r.err.find("xvfb-run"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("skein sim"), std::string::npos) << r.err;
    }
}

class WindowDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Engine::Window::DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run -a)";
    }
    TestSupport::TempDir dir_;
};

TEST_F(WindowDisplay, PlayTakesATapedClickAndShowsTheLevel) {
    const auto shot = dir_.Path() / "play.png";
    const auto trace = dir_.Path() / "trace.jsonl";
    const auto r = RunSkein({"play", "--assets", kFixtures + "/assets", "--data-dir", (dir_.Path() / "data").string(), "--input",
                             kFixtures + "/click_play.tape", "--trace", trace.string(), "--screenshot", shot.string(),
                             "--screenshot-frame", "40", "--exit-after", "42"},
                            dir_.Path());
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string lines = ReadFile(trace);
    EXPECT_NE(lines.find("'PlayButton' clicked: loading scene 1"), std::string::npos) << lines;
    EXPECT_NE(lines.find(R"("index":1)"), std::string::npos) << lines;

    const Picture p = Load(shot);
    ASSERT_EQ(p.width, 540);
    ASSERT_EQ(p.height, 960);
    EXPECT_GT(p.Colours(), 40u) << "see " << shot;
    ExpectNear(p.At(10, 4), {0xff, 0x9a, 0x8b}, 24, "the level's sky");
}

// The shipped game opens the mixer, and the tap that starts the run sounds: the log says so and
// the device gets the samples of the music and the tap.
TEST_F(WindowDisplay, PlayOpensTheMixerAndSoundsTheTap) {
    const auto samples = dir_.Path() / "audio.raw";
    dir_.Write("tap.tape", "size 540 960\nf30 down 270 600\nf31 up 270 600\n");
    const auto r = RunSkein({"play", "--data-dir", (dir_.Path() / "data").string(), "--input", (dir_.Path() / "tap.tape").string(),
                             "--exit-after", "90"},
                            dir_.Path(), {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", samples.string()}});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("audio: opened (disk driver"), std::string::npos) << r.err;
    // The tap at least (what the run meets in its first second is level content).
    std::smatch played;
    ASSERT_TRUE(std::regex_search(r.err, played, std::regex("audio: ([0-9]+) effects played on the disk mixer"))) << r.err;
    EXPECT_GE(std::stoi(played[1]), 1);
    const std::string written = ReadFile(samples);
    EXPECT_TRUE(std::any_of(written.begin(), written.end(), [](char c) { return c != 0; })) << "only silence reached the device";
}

TEST_F(WindowDisplay, ShotRendersTheChosenFramesOfTheTapedRun) {
    const auto out = dir_.Path() / "shots";
    const auto r = RunSkein({"shot", "--assets", kFixtures + "/assets", "--input", kFixtures + "/click_play.tape", "--frames",
                             "40,10", "--size", "270x480", "--out", out.string()},
                            dir_.Path());
    ASSERT_EQ(r.code, 0) << r.err;
    const Picture menu = Load(out / "frame_0010.png"), level = Load(out / "frame_0040.png");
    ASSERT_EQ(menu.width, 270);
    ASSERT_EQ(level.height, 480);
    ExpectNear(menu.At(135 - 55, 384), {0xff, 0x8a, 0x3d}, 30, "the PLAY button");
    ExpectNear(level.At(5, 2), {0xff, 0x9a, 0x8b}, 24, "the level's sky");
}

TEST_F(WindowDisplay, ShotShowsASplineTubeALoopingTweenAndAParticleBurst) {
    const auto out = dir_.Path() / "showcase";
    const auto r = RunSkein({"shot", "--assets", kFixtures + "/showcase", "--frames", "15,30", "--out", out.string()}, dir_.Path());
    ASSERT_EQ(r.code, 0) << r.err;
    const Picture a = Load(out / "frame_0015.png"), b = Load(out / "frame_0030.png");
    ASSERT_EQ(a.width, 540);
    auto count = [](const Picture& p, std::array<int, 3> colour, int tolerance) {
        int n = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const auto c = p.At(x, y);
                bool near = true;
                for (int k = 0; k < 3; ++k) near = near && std::abs(c[k] - colour[k]) <= tolerance;
                n += near ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_GT(count(a, {0x20, 0x60, 0xf0}, 60), 5000) << "the blue tube, see " << out;
    EXPECT_GT(count(a, {0xff, 0xd8, 0x30}, 60), 40) << "the yellow burst";
    // The box bobs: its pink pixels sit higher at the top of the yoyo.
    auto topOfPink = [](const Picture& p) {
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width / 2; ++x) {
                const auto c = p.At(x, y);
                if (c[0] > 200 && c[1] < 90 && c[2] > 120) return y;
            }
        }
        return -1;
    };
    ASSERT_GE(topOfPink(a), 0);
    EXPECT_LT(topOfPink(b), topOfPink(a) - 10);
}

// The screens fixture level over the shipped assets: after a tap and a victory (the W key of the
// development aid), the victory screen is drawn: its white panel and its green Next button.
TEST_F(WindowDisplay, ShotDrawsTheVictoryScreen) {
    const std::filesystem::path source = SKEIN_SOURCE_DIR;
    const auto assets = dir_.Path() / "assets";
    const auto copy = std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy(source / "assets", assets, copy);
    std::filesystem::copy(source / "tests/flow/fixtures/screens", assets, copy);
    dir_.Write("win.tape", "size 540 960\nf20 down 270 700\nf21 up 270 700\nf40 key w\n");
    const auto out = dir_.Path() / "shots";
    const auto r = RunSkein({"shot", "--assets", assets.string(), "--input", (dir_.Path() / "win.tape").string(), "--frames",
                             "10,120", "--out", out.string()},
                            dir_.Path());
    ASSERT_EQ(r.code, 0) << r.err;
    const Picture before = Load(out / "frame_0010.png"), after = Load(out / "frame_0120.png");
    ASSERT_EQ(after.width, 540);
    const auto green = std::array<int, 3>{0x2e, 0xcc, 0x71};
    ExpectNear(after.At(150, 645), green, 30, "the Next button");
    ExpectNear(after.At(70, 480), {0xff, 0xff, 0xff}, 12, "the victory panel");
    const auto b = before.At(150, 645);
    EXPECT_FALSE(std::abs(b[0] - green[0]) < 30 && std::abs(b[1] - green[1]) < 30 && std::abs(b[2] - green[2]) < 30)
        << "no Next button before the victory, see " << out;
}

// A stop signal ends a shot after the frame in progress: the pictures written stay, the temporary
// store goes, the player's store was never touched.
TEST_F(WindowDisplay, SigtermStopsAShotAndKeepsItsPictures) {
    const auto out = dir_.Path() / "shots";
    const auto tmp = dir_.Path() / "tmp";
    std::filesystem::create_directories(tmp);
    const std::map<std::string, std::string> env = {{"TMPDIR", tmp.string()},
                                                    {"XDG_DATA_HOME", (dir_.Path() / "xdg").string()}};
    SkeinTest::Process shot({"shot", "--frames", "0,9000000", "--out", out.string()}, dir_.Path(), env);
    ASSERT_TRUE(shot.Started());
    ASSERT_TRUE(SkeinTest::WaitUntil([&] { return std::filesystem::exists(out / "frame_0000.png"); }));
    shot.Signal(SIGTERM);
    const auto r = shot.Wait();
    EXPECT_EQ(r.code, 128 + SIGTERM) << r.err;
    EXPECT_NE(r.err.find("stopped by SIGTERM; 1 picture(s) written"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("frame_0000.png"), std::string::npos) << r.out;
    EXPECT_GT(Load(out / "frame_0000.png").width, 0);
    EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "the temporary store was left behind";
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "xdg" / "skein-runner"));
}

// The shipped game reports the level's start two seconds in, into the store's memory; SIGTERM
// then saves it as closing the window would.
TEST_F(WindowDisplay, SigtermEndsAPlayAndSavesTheStore) {
    const auto data = dir_.Path() / "data";
    SkeinTest::Process play({"play", "--data-dir", data.string()}, dir_.Path());
    ASSERT_TRUE(play.Started());
    ASSERT_TRUE(SkeinTest::WaitUntil([&] { return ReadFile(dir_.Path() / "stderr.txt").find("LevelStarted_1") != std::string::npos; }));
    play.Signal(SIGTERM);
    const auto r = play.Wait();
    EXPECT_EQ(r.code, 128 + SIGTERM) << r.err;
    EXPECT_NE(r.err.find("stopped by SIGTERM"), std::string::npos) << r.err;
    Engine::Store::KeyValueStore store(data);
    EXPECT_EQ(store.GetInt("lastStartedLevel"), 1);
    const auto outbox = store.ReadOutbox();
    EXPECT_TRUE(std::any_of(outbox.begin(), outbox.end(), [](const auto& record) { return record.status == "start"; }));
}

}  // namespace
