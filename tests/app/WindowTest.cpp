// `skein play` and `skein shot` as a player and a designer use them, on the fixture menu: a taped
// click on its PLAY button loads the level; the pictures are real. Runs under xvfb-run (CTest);
// skips without a display.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "engine/window/Window.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kSkein = SKEIN_EXECUTABLE;
const std::string kFixtures = std::string(SKEIN_SOURCE_DIR) + "/tests/app/fixtures";

struct Outcome {
    int code = -1;
    std::string output;
};

// Runs a shell command line, capturing stdout and stderr.
Outcome Shell(const std::string& command) {
    Outcome r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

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

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void ExpectNear(std::array<int, 3> actual, std::array<int, 3> expected, int tolerance, const char* what) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], tolerance) << what << " channel " << c;
}

TEST(Window, WithoutADisplayPlaySaysWhatToDo) {
    const Outcome help = Shell("env -u DISPLAY -u WAYLAND_DISPLAY " + kSkein + " play --help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.output.find("--record"), std::string::npos);
    for (const char* command : {" play", " shot --frames 1 --out /tmp"}) {
        const Outcome r = Shell("env -u DISPLAY -u WAYLAND_DISPLAY " + kSkein + command);
        EXPECT_EQ(r.code, 2) << command;
        EXPECT_NE(r.output.find("xvfb-run"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("skein sim"), std::string::npos) << r.output;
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
    const Outcome r = Shell(kSkein + " play --assets " + kFixtures + "/assets --data-dir " + (dir_.Path() / "data").string() +
                        " --input " + kFixtures + "/click_play.tape --trace " + trace.string() + " --screenshot " +
                        shot.string() + " --screenshot-frame 40 --exit-after 42");
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string lines = ReadFile(trace);
    EXPECT_NE(lines.find("'PlayButton' clicked: loading scene 1"), std::string::npos) << lines;
    EXPECT_NE(lines.find(R"("index":1)"), std::string::npos) << lines;

    const Picture p = Load(shot);
    ASSERT_EQ(p.width, 540);
    ASSERT_EQ(p.height, 960);
    EXPECT_GT(p.Colours(), 40u) << "see " << shot;
    ExpectNear(p.At(10, 4), {0xff, 0x9a, 0x8b}, 24, "the level's sky");
}

TEST_F(WindowDisplay, ShotRendersTheChosenFramesOfTheTapedRun) {
    const auto out = dir_.Path() / "shots";
    const Outcome r = Shell(kSkein + " shot --assets " + kFixtures + "/assets --data-dir " + (dir_.Path() / "data").string() +
                        " --input " + kFixtures + "/click_play.tape --frames 40,10 --size 270x480 --out " + out.string());
    ASSERT_EQ(r.code, 0) << r.output;
    const Picture menu = Load(out / "frame_0010.png"), level = Load(out / "frame_0040.png");
    ASSERT_EQ(menu.width, 270);
    ASSERT_EQ(level.height, 480);
    ExpectNear(menu.At(135 - 55, 384), {0xff, 0x8a, 0x3d}, 30, "the PLAY button");
    ExpectNear(level.At(5, 2), {0xff, 0x9a, 0x8b}, 24, "the level's sky");
}

TEST_F(WindowDisplay, ShotShowsASplineTubeALoopingTweenAndAParticleBurst) {
    const auto out = dir_.Path() / "showcase";
    const Outcome r = Shell(kSkein + " shot --assets " + kFixtures + "/showcase --data-dir " + (dir_.Path() / "data").string() +
                        " --frames 15,30 --out " + out.string());
    ASSERT_EQ(r.code, 0) << r.output;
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

}  // namespace
