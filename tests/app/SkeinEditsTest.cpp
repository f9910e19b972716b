// The coil construction tools as `skein edit` runs them on a scene of a copy of the shipped assets:
// the filled units and the drawn spiral land in the file (and pass `skein check`), a second run
// changes nothing or is refused, and a target that is missing, ambiguous or lies inside a placed
// template exits 2 and leaves the file as it was.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/CoilToolsScene.h"
#include "tests/app/SkeinProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using SkeinTest::ReadFile;

// Runs the coil tools of `skein edit` as a separate process on a scene file inside a temporary
// copy of the assets. SetUp writes the scene over the copied level 1 and keeps its text; Edit
// builds the command line and hands it to Run, which waits for the exit code and output. The tests
// then read the scene back from disk, either parsed through Objects or as raw text compared with
// an earlier state.
class SkeinEdits : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(fs::path(SKEIN_SOURCE_DIR) / "assets", assets_, fs::copy_options::recursive);
        fs::create_directories(dir_.Path() / "tmp");
        const ordered_json spiral = {
            {"name", "Spiral"},
            {"rotation", {0, 30, 0}},
            {"components",
             {{{"type", "Spline"}, {"points", {{0, 0, 0}, {1, 0, 0}}}},
              {{"type", "SpiralDrawer"}, {"spiralLength", 360}, {"step", 30}, {"width", 0.5}, {"thickness", 0.25}}}},
            {"children", {{{"name", "Thread"}, {"components", {{{"type", "SplineMesh"}}}}}}}};
        // Order matters: the tests find the bobbin at /objects/1, the drawn spiral at /objects/3
        // and the placed template at /objects/4, so new objects belong at the end.
        ordered_json objects = SkeinTest::CoilObjects();
        objects.push_back(spiral);
        objects.push_back({{"template", "templates/spiral_piece.json"}, {"position", {3, 0, 0}}});
        const ordered_json scene = {{"name", "Coil tools"}, {"objects", objects}};
        // The same spiral under another name, reachable only through the template. It makes the
        // second SpiralDrawer that leaves a plain `draw-spiral` ambiguous.
        ordered_json piece = spiral;
        piece["name"] = "Placed";
        Write(assets_ / "templates" / "spiral_piece.json", piece.dump(2));
        original_ = scene.dump(2) + "\n";
        Write(scene_, original_);
    }

    // The stream is a temporary, so the text is flushed and the file closed before a child process
    // reads it.
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    SkeinTest::Outcome Run(std::vector<std::string> args) {
        return SkeinTest::RunSkein(args, dir_.Path(), {{"TMPDIR", (dir_.Path() / "tmp").string()}});
    }
    SkeinTest::Outcome Edit(std::vector<std::string> args) {
        args.insert(args.begin() + 1, {"--scene", scene_.string()});
        args.insert(args.begin(), "edit");
        return Run(args);
    }
    // Parses the file afresh and returns a copy. Keep what you index out of it by value, since a
    // reference would dangle after the statement.
    ordered_json Objects() { return ordered_json::parse(ReadFile(scene_))["objects"]; }

    // Stays the first member: the paths below are initialised from it in declaration order.
    TestSupport::TempDir dir_;
    const fs::path assets_ = dir_.Path() / "assets";
    const fs::path scene_ = assets_ / "scenes" / "level1.json";  // build index 1
    std::string original_;
};

TEST_F(SkeinEdits, FillSkeinWritesTheUnitsBesideTheTemplateAndHidesIt) {
    const auto r = Edit({"fill-skein", "--object", "Bobbin", "--layers"});
    ASSERT_EQ(r.code, 0) << r.err;
    const ordered_json skein = Objects()[1]["children"];
    ASSERT_EQ(skein.size(), 11u);  // the template, then 2 layers of 5
    EXPECT_EQ(skein[0]["active"], false);
    EXPECT_EQ(skein[0]["id"], "unit") << "the template keeps its id";
    for (std::size_t i = 1; i < skein.size(); ++i) {
        const ordered_json& copy = skein[i];
        EXPECT_EQ(copy["name"], "Unit " + std::to_string(i - 1));
        EXPECT_FALSE(copy.contains("id")) << "ids stay unique";
        EXPECT_FALSE(copy.contains("active"));
        // The height restarts with each layer of five: copies 1 to 5 stand at -2 to 2, and copy 6
        // is back at -2.
        EXPECT_EQ(copy["position"], (ordered_json{0.5, -2.0 + static_cast<double>((i - 1) % 5), 0.0}));
        EXPECT_EQ(copy["scale"][0], i <= 5 ? 1.2 : 1.4) << i;  // the second layer is 1.2 - 1 wider
        EXPECT_EQ(copy["components"], skein[0]["components"]);
    }
    EXPECT_NE(r.out.find("/objects/1/children/10 'Unit 9'"), std::string::npos) << r.out;
    const auto check = Run({"check", "--assets", assets_.string()});
    EXPECT_EQ(check.code, 0) << check.err;

    // The first run has changed the scene, so the refused second run is measured against this text
    // and not `original_`.
    const std::string filled = ReadFile(scene_);
    const auto again = Edit({"fill-skein", "--object", "Bobbin"});
    EXPECT_EQ(again.code, 2);
    EXPECT_NE(again.err.find("the template unit 'Unit' is inactive: the coil was filled already"), std::string::npos)
        << again.err;
    EXPECT_EQ(ReadFile(scene_), filled);
}

TEST_F(SkeinEdits, DrawSpiralWritesThePointsTheCrossSectionAndTheResetRotationOnce) {
    const auto r = Edit({"draw-spiral", "--object", "Spiral"});
    ASSERT_EQ(r.code, 0) << r.err;
    const ordered_json spiral = Objects()[3];
    EXPECT_EQ(spiral["rotation"], (ordered_json{0, 0, 0}));
    const ordered_json& points = spiral["components"][0]["points"];
    // 360° in steps of 30° gives 12 points, from 0° to 330°; they replace the two the spline
    // started with.
    ASSERT_EQ(points.size(), 12u);
    EXPECT_EQ(points[0]["position"], (ordered_json{1.0, 0.0, 0.0}));  // radius 1 at 0°, in the object's space
    EXPECT_EQ(points[0]["normal"], (ordered_json{0.0, 0.0, -1.0}));
    // The cross-section is thickness, then width, then 1.
    EXPECT_EQ(spiral["children"][0]["components"][0]["minScale"], (ordered_json{0.25, 0.5, 1.0}));

    const std::string drawn = ReadFile(scene_);
    const auto again = Edit({"draw-spiral", "--object", "Spiral"});
    // Unlike a second fill, drawing again succeeds, because the result is already in the file.
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_NE(again.out.find("unchanged"), std::string::npos) << again.out;
    EXPECT_EQ(ReadFile(scene_), drawn);
}

TEST_F(SkeinEdits, RefusesAMissingAmbiguousOrTemplatedTargetAndLeavesTheFileAsItWas) {
    struct Row {
        std::vector<std::string> args;
        std::string error;
    };
    const std::vector<Row> rows = {
        {{"fill-skein"}, "2 objects carry a StackSettings ('Bobbin', 'Other'); choose one with --object"},
        {{"fill-skein", "--object", "Other"}, "level1.json: /objects/2/components/0/zeroPoint: StackSettings of 'Other': the template unit is not set"},
        {{"fill-skein", "--object", "Nope"}, "no StackSettings on an object named 'Nope'"},
        {{"draw-spiral"}, "2 objects carry a SpiralDrawer"},
        {{"draw-spiral", "--object", "Placed"}, "'Placed' lies inside the template placed at /objects/4"},
    };
    // The rows share one scene, which works because each refusal must leave it untouched. The
    // checks don't abort, so a failing row still lets the later ones run.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args.front() + " " + (row.args.size() > 2 ? row.args[2] : ""));
        const auto r = Edit(row.args);
        EXPECT_EQ(r.code, 2) << r.out << r.err;
        EXPECT_NE(r.err.find(row.error), std::string::npos) << r.err;
        EXPECT_EQ(ReadFile(scene_), original_);
    }
}

}  // namespace
