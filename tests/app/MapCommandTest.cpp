// `skein map` on a shipped level: the picture has the size the command reports, and the road, a
// gap, a gate (in its sign's colour) and a finish gate are where the level places them; the hero's
// path of the level's winning tape starts at the hero and ends in a win. Bad flags exit 2 and
// leave no picture and no temporary store.
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include "tests/app/SkeinProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using SkeinTest::RunSkein;
using Rgb = std::array<int, 3>;

// The tests pass --scene 1 to the command but take the expected positions from kLevel, so both
// must mean the same level.
const std::string kSource = SKEIN_SOURCE_DIR;
const std::string kLevel = kSource + "/assets/scenes/level1.json";
const std::string kWinTape = kSource + "/tests/levels/level1.win.tape";

// Reads three pairs of hex digits after the '#' and ignores what follows, such as alpha: "#d6cfbf"
// gives 214, 207, 191.
Rgb Hex(const std::string& colour) {  // "#rrggbb..."
    return {std::stoi(colour.substr(1, 2), nullptr, 16), std::stoi(colour.substr(3, 2), nullptr, 16),
            std::stoi(colour.substr(5, 2), nullptr, 16)};
}

// A decoded image as packed RGB, rows from the top. A file that cannot be opened leaves the sizes
// at 0 and rgb empty, which the bounds check in ExpectColour catches before At() reads.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    explicit Picture(const fs::path& file) {
        int channels = 0;
        // The final 3 makes stb convert to three channels whatever the file holds. The buffer is
        // stb's, so it is copied into rgb and then given back.
        if (unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 3)) {
            rgb.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
            stbi_image_free(data);
        }
    }
    Rgb At(std::array<int, 2> p) const {
        const std::size_t i = (static_cast<std::size_t>(p[1]) * static_cast<std::size_t>(width) + static_cast<std::size_t>(p[0])) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// The pixel of world (x, z) by the layout the command printed.
std::array<int, 2> PixelOf(const json& layout, double x, double z) {
    // The level is cut along z into columns that stand side by side, so z picks the column first
    // and then the height in it. With zStart -15 and columnLength 60, z = 50 is in column floor(65
    // / 60) = 1, whose lower end is z = 45.
    const double length = layout["columnLength"], start = layout["zStart"];
    // The clamp keeps a z at the very end of the level in the last column, where the division
    // gives an index one too high.
    const int column = std::clamp(static_cast<int>(std::floor((z - start) / length)), 0, layout["columns"].get<int>() - 1);
    const double bottom = start + length * column;
    const double px = layout["firstColumn"][0].get<double>() + layout["columnStride"].get<double>() * column +
                      (x - layout["xMin"].get<double>()) * layout["pixelsPerX"].get<double>();
    // Pixel rows count downwards while z grows upwards, so the distance is taken from the column's
    // top, which lies length + overlap above its bottom. z = bottom gives the largest py.
    const double py = layout["firstColumn"][1].get<double>() +
                      (length + layout["overlap"].get<double>() - (z - bottom)) * layout["pixelsPerZ"].get<double>();
    return {static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py))};
}

void ExpectColour(const Picture& picture, std::array<int, 2> at, Rgb expected, const std::string& what) {
    // Must come before At(), which does not check its index. ASSERT returns from this helper
    // alone; the calling test goes on.
    ASSERT_TRUE(at[0] >= 0 && at[1] >= 0 && at[0] < picture.width && at[1] < picture.height) << what;
    const Rgb actual = picture.At(at);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], 3) << what << " at " << at[0] << "," << at[1] << " channel " << c;
}

// The top-level objects of the level placed from `templ`, in file order.
std::vector<json> Placed(const json& level, const std::string& templ) {
    std::vector<json> found;
    for (const json& o : level["objects"]) {
        // value() yields "" for an object without a template, where indexing a const json by a
        // missing key would be undefined.
        if (o.value("template", "") == templ) found.push_back(o);
    }
    return found;
}

// Pictures go beside the tmp folder, not into it, so an empty tmp after a run means no temporary
// store is left.
class Map : public ::testing::Test {
protected:
    std::map<std::string, std::string> Env() const { return {{"TMPDIR", (dir_.Path() / "tmp").string()}}; }
    void SetUp() override { fs::create_directories(dir_.Path() / "tmp"); }
    fs::path Out(const std::string& name) const { return dir_.Path() / name; }

    TestSupport::TempDir dir_;
};

// The command prints its layout as JSON on stdout. The test takes positions from the level file,
// turns them into pixels with that layout and compares colours, so a picture that disagrees with
// its own layout fails.
TEST_F(Map, DrawsTheRoadItsGapsAGateAndAFinishGateWhereTheLevelPlacesThem) {
    const auto run = RunSkein({"map", "--scene", "1", "--out", Out("level1.png").string()}, dir_.Path(), Env());
    ASSERT_EQ(run.code, 0) << run.err;
    const json layout = json::parse(run.out);
    const Picture picture(Out("level1.png"));
    ASSERT_EQ(picture.width, layout["width"].get<int>());
    ASSERT_EQ(picture.height, layout["height"].get<int>());
    EXPECT_GT(picture.width, picture.height / 2) << "the long level is cut into columns side by side";

    const json level = json::parse(SkeinTest::ReadFile(kLevel));
    // Road segments are unit boxes scaled along z; the map shows them from the road's colliders.
    std::vector<std::pair<double, double>> roads;
    for (const json& r : Placed(level, "templates/road_segment.json")) {
        // The position is the middle of the box: z 50 with length 20 covers 40 to 60.
        const double z = r["position"][2], length = r["scale"][2];
        roads.emplace_back(z - length / 2, z + length / 2);
    }
    ASSERT_FALSE(roads.empty());
    // The gap loop compares neighbours, so the segments must be in z order, whatever order the
    // file has.
    std::sort(roads.begin(), roads.end());
    ExpectColour(picture, PixelOf(layout, 2.3, roads.front().first + 1.0), Hex("#d6cfbf"), "road");
    for (std::size_t i = 1; i < roads.size(); ++i) {
        // Gaps shorter than 2 are passed over, and so are overlapping segments, where the
        // difference is negative. An end at 40 and a start at 44 are sampled at 42.
        if (roads[i].first - roads[i - 1].second < 2.0) continue;
        ExpectColour(picture, PixelOf(layout, 2.3, (roads[i].first + roads[i - 1].second) / 2), Hex("#2b2f3a"), "gap in the road");
    }

    // A copy, not a reference: the vector that Placed returns is gone at the end of this
    // statement.
    const json gate = Placed(level, "templates/gate.json").front();
    const std::string operation = gate["overrides"][":StackChangingGates"]["operation"];
    const bool gain = operation == "Addition" || operation == "Multiplication";
    const json material = json::parse(SkeinTest::ReadFile(kSource + (gain ? "/assets/materials/gate_positive.json" : "/assets/materials/gate_negative.json")));
    // Near the panel's left end, clear of its label in the middle.
    ExpectColour(picture, PixelOf(layout, gate["position"][0].get<double>() - 0.95, gate["position"][2]), Hex(material["color"]),
                 "gate " + gate["name"].get<std::string>());

    for (const json& finish : Placed(level, "templates/finish_gate.json")) {
        // A finish gate whose overrides omit the component or the flag counts as not a dead end.
        const bool deadEnd = finish["overrides"].value(":SimpleFinishGate", json::object()).value("isDeadEnd", false);
        ExpectColour(picture, PixelOf(layout, 2.2, finish["position"][2]), Hex(deadEnd ? "#c62828" : "#283593"),
                     "finish gate " + finish["name"].get<std::string>());
    }
    EXPECT_TRUE(fs::is_empty(dir_.Path() / "tmp"));
}

TEST_F(Map, DrawsTheHerosPathOfATapeFromTheHeroToItsWin) {
    const auto run = RunSkein({"map", "--scene", "1", "--out", Out("path.png").string(), "--input", kWinTape}, dir_.Path(), Env());
    ASSERT_EQ(run.code, 0) << run.err;
    const json layout = json::parse(run.out);
    EXPECT_EQ(layout["path"]["result"], "win");
    EXPECT_GT(layout["path"]["frames"].get<int>(), 600);
    const json level = json::parse(SkeinTest::ReadFile(kLevel));
    for (const json& o : level["objects"]) {
        if (o.value("template", "") != "templates/hero.json") continue;
        // A hero placed without a position is taken to stand at the origin.
        const json at = o.value("position", json::array({0, 0, 0}));
        ExpectColour(Picture(Out("path.png")), PixelOf(layout, at[0], at[2]), Hex("#111111"), "the path's start at the hero");
    }
}

TEST_F(Map, RefusesBadFlagsAndLeavesNothingBehind) {
    const std::string out = Out("bad.png").string();
    using Args = std::vector<std::string>;
    // Two of the bad --out paths differ in kind: one has no parent folder, the other is itself a
    // folder. Scene 0 is refused although 1 is accepted, and --frames is refused even with a plain
    // number.
    const std::vector<Args> rows = {
        {"map", "--scene", "1"},
        {"map", "--scene", "x", "--out", out},
        {"map", "--scene", "0", "--out", out},
        {"map", "--scene", "99", "--out", out},
        {"map", "--scene", "1", "--out", (dir_.Path() / "missing" / "m.png").string()},
        {"map", "--scene", "1", "--out", dir_.Path().string()},
        {"map", "--scene", "1", "--out", out, "--input", Out("missing.tape").string()},
        {"map", "--scene", "1", "--out", out, "--assets", Out("no-assets").string()},
        {"map", "--scene", "1", "--out", out, "--seed", "-1"},
        {"map", "--scene", "1", "--out", out, "--frames", "10"},
    };
    for (const Args& args : rows) {
        const auto run = RunSkein(args, dir_.Path(), Env());
        std::string line;
        for (const auto& a : args) line += a + " ";
        EXPECT_EQ(run.code, 2) << line;
        EXPECT_FALSE(run.err.empty()) << line;
        EXPECT_FALSE(fs::exists(out)) << line;
        // The name with .partial added is checked as well, so that a half-written picture would be
        // noticed too.
        EXPECT_FALSE(fs::exists(out + ".partial")) << line;
        EXPECT_TRUE(fs::is_empty(dir_.Path() / "tmp")) << line;
    }
}

}  // namespace
