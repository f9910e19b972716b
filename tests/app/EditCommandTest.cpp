// `skein edit` run as a designer runs it, on a copy of the shipped assets with a level that places
// the camera rig: an operation writes only the pose it changed into the scene file (the rest of the
// file reads back byte for byte), and a bad point, file or scene exits 2 and leaves the file as it was.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/SkeinProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using SkeinTest::ReadFile;
using SkeinTest::RunSkein;

const std::string kOverride = "HeroPoints/OnRunFloating:Transform";

class Edit : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(fs::path(SKEIN_SOURCE_DIR) / "assets", assets_, fs::copy_options::recursive);
        fs::create_directories(dir_.Path() / "tmp");
        // The rig comes first, so its camera is the main one whatever the hero template holds.
        const ordered_json level = {
            {"name", "Camera level"},
            {"objects",
             {{{"template", "templates/camera_rig.json"},
               {"overrides", {{"HeroPoints:CameraTargetFollower", {{"target", "#Hero"}}}}}},
              {{"name", "Events"}, {"components", {{{"type", "GameEventsTracker"}}, {{"type", "FinalGameState"}}}}},
              {{"name", "Road"},
               {"layer", "Road"},
               {"position", {0, -0.25, 55.0}},
               {"scale", {5, 0.5, 120}},
               {"components", {{{"type", "BoxCollider"}}}}},
              {{"template", "templates/hero.json"}},
              {{"name", "LevelService"}, {"components", {{{"type", "LevelService"}}}}},
              {{"template", "templates/ui.json"}}}}};
        original_ = level.dump(1);
        Write(scene_, original_);
        Write(dir_.Path() / "tap.tape", "f10 down 270 700\nf11 up 270 700\n");
    }

    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    SkeinTest::Outcome Run(std::vector<std::string> args) {
        return RunSkein(args, dir_.Path(), {{"TMPDIR", (dir_.Path() / "tmp").string()}});
    }
    // Hidden files beside the scene: a temporary file left behind.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(scene_.parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.front() == '.') names.push_back(name);
        }
        return names;
    }

    TestSupport::TempDir dir_;
    const fs::path assets_ = dir_.Path() / "assets";
    const fs::path scene_ = assets_ / "scenes" / "level1.json";  // build index 1
    std::string original_;
};

TEST_F(Edit, CameraPointTakesTheCameraPoseOfTheFrameAndWritesOnlyThatPose) {
    // Two seconds into a run the camera follows the hero from behind and above.
    const auto r = Run({"edit", "camera-point", "--scene", scene_.string(), "--point", "OnRunFloating", "--frame", "120",
                        "--input", (dir_.Path() / "tap.tape").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(scene_.string() + ": /objects/0/overrides/" + kOverride + "/position ["), std::string::npos) << r.out;
    ordered_json edited = ordered_json::parse(ReadFile(scene_));
    const ordered_json running = edited["objects"][0]["overrides"][kOverride];
    ASSERT_TRUE(running.contains("position")) << running;
    EXPECT_FALSE(running.contains("rotation")) << "the camera has the point's own rotation, written as it was: " << running;
    EXPECT_GT(running["position"][1].get<double>(), 5.0);
    EXPECT_LT(running["position"][2].get<double>(), -5.0);
    // The rest of the file is as it was, to the byte, indentation and key order included.
    edited["objects"][0]["overrides"].erase(kOverride);
    EXPECT_EQ(edited.dump(1), original_);
    EXPECT_TRUE(Leftovers().empty());
    const auto check = Run({"check", "--assets", assets_.string()});
    EXPECT_EQ(check.code, 0) << check.err;

    // Frame 0: the camera sits exactly on the portrait point, so the running point takes its pose.
    const auto first = Run({"edit", "camera-point", "--scene", scene_.string(), "--point", "OnRunFloating"});
    ASSERT_EQ(first.code, 0) << first.err;
    const ordered_json portrait = {{"position", {2.2, 2.3, 2.5}}, {"rotation", {24.2, -138.7, 0.0}}};
    EXPECT_EQ(ordered_json::parse(ReadFile(scene_))["objects"][0]["overrides"][kOverride], portrait);

    // The same pose again changes nothing; the file is not rewritten.
    const std::string once = ReadFile(scene_);
    const auto again = Run({"edit", "camera-point", "--scene", scene_.string(), "--point", "OnRunFloating"});
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_NE(again.out.find(scene_.string() + ": unchanged"), std::string::npos) << again.out;
    EXPECT_EQ(ReadFile(scene_), once);

    // The other command moves the camera onto a point: the rig's camera gets a pose override.
    const auto preview = Run({"edit", "camera-to-point", "--scene", scene_.string(), "--point", "Finish"});
    ASSERT_EQ(preview.code, 0) << preview.err;
    EXPECT_EQ(ordered_json::parse(ReadFile(scene_))["objects"][0]["overrides"]["MainCamera:Transform"],
              (ordered_json{{"position", {2.4, 2.4, -4.6}}, {"rotation", {12.4, -24.0, 0.0}}}));
}

TEST_F(Edit, RefusesABadPointFileOrSceneAndLeavesTheFileAsItWas) {
    const fs::path outside = assets_ / "scenes" / "level1-copy.json";
    Write(outside, original_);
    const fs::path broken = assets_ / "scenes" / "level2.json";
    Write(broken, "{\"objects\": [");
    struct Row {
        std::vector<std::string> args;
        std::string error;
    };
    const std::string scene = scene_.string();
    const std::vector<Row> rows = {
        {{"--scene", scene, "--point", "Default"}, "--point: no camera point named 'Default' in " + scene},
        {{"--scene", scene, "--point", "Sideways"}, "--point: Sideways not in"},
        {{"--scene", scene}, "--point is required"},
        {{"--scene", broken.string(), "--point", "Finish"}, broken.string() + ": malformed JSON"},
        {{"--scene", (assets_ / "none.json").string(), "--point", "Finish"}, "none.json: no such file"},
        {{"--scene", outside.string(), "--point", "Finish"}, "is not a scene of the build list"},
        {{"--scene", scene, "--point", "Finish", "--frame", "-1"}, "--frame: frame numbers go from 0"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args{"edit", "camera-point"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        std::string line;
        for (const auto& a : args) line += a + " ";
        SCOPED_TRACE(line);
        const auto r = Run(args);
        EXPECT_EQ(r.code, 2) << r.out << r.err;
        EXPECT_NE(r.err.find(row.error), std::string::npos) << r.err;
        EXPECT_EQ(ReadFile(scene_), original_);
    }
    EXPECT_TRUE(Leftovers().empty());
    EXPECT_TRUE(fs::is_empty(dir_.Path() / "tmp")) << "the temporary store was left behind";
}

}  // namespace
