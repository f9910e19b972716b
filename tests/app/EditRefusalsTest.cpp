// `skein edit` given bad input or a file that changes under it: every case exits 2 with a message
// naming the file (and the JSON path where one is at fault), and leaves the scene byte for byte as
// it was, with no temporary file beside it or temporary store left.
#include <filesystem>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <variant>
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

// A coil with its template unit, a spiral, a spiral in a tiny space and a sewing station.
ordered_json Scene(const fs::path& assets) {
    // Both spirals share one drawer setup and differ in scale alone. Their distance of 1000 is the
    // largest the loader takes, so the drawer itself loads. Spline must stay component 0 and
    // SpiralDrawer component 1, because the expected JSON paths name them by index.
    const auto spiral = [](const std::string& name, double scale) {
        return ordered_json{{"name", name},
                            {"scale", {scale, scale, scale}},
                            {"components",
                             {{{"type", "Spline"}, {"points", {{0, 0, 0}, {1, 0, 0}}}},
                              {{"type", "SpiralDrawer"}, {"spiralLength", 3600}, {"step", 30}, {"distanceBetweenTurns", 1000}}}},
                            {"children", {{{"name", "Thread"}, {"components", {{{"type", "SplineMesh"}}}}}}}};
    };
    // The order fixes the indices used by the rows below: Bobbin 0, Skein 1, Other 2, then Spiral
    // 3, Tiny 4 and Track 5. Add new objects at the end, or every later path shifts.
    ordered_json objects = SkeinTest::CoilObjects();
    objects.push_back(spiral("Spiral", 1));
    objects.push_back(spiral("Tiny", 0.001));
    // The station is read from the copied assets and put in whole as a child of Track, so a row
    // can change its fields directly in the scene. SetUp must have made the copy first.
    objects.push_back({{"name", "Track"}, {"children", {ordered_json::parse(ReadFile(assets / "templates" / "sewing_station.json"))}}});
    return {{"name", "Tools"}, {"objects", objects}};
}

// Gives the test a private copy of the assets, whose level1.json it overwrites for each row. The
// paths are built from dir_ by their initialisers, so dir_ has to stay the first member.
class EditRefusals : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(fs::path(SKEIN_SOURCE_DIR) / "assets", assets_, fs::copy_options::recursive);
        fs::create_directories(tmp_);
    }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before a child is started. Binary mode keeps the bytes as given.
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    // Hidden files beside the scene: a temporary file left behind.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(scene_.parent_path())) {
            if (entry.path().filename().string().front() == '.') names.push_back(entry.path().filename().string());
        }
        return names;
    }

    TestSupport::TempDir dir_;
    const fs::path assets_ = dir_.Path() / "assets";
    const fs::path tmp_ = dir_.Path() / "tmp";
    const fs::path scene_ = assets_ / "scenes" / "level1.json";  // build index 1
};

TEST_F(EditRefusals, EveryRefusalNamesTheFileAndLeavesItAsItWas) {
    using Change = std::function<void(ordered_json&)>;
    // Builds a change that walks from the scene's objects array, an int picking an array element
    // and a string a key, and replaces the value it ends on. {0, "components", 0, "thickness"}
    // thus sets /objects/0/components/0/thickness. Path and value are captured by copy because the
    // change runs long after this call returns.
    const auto set = [](std::vector<std::variant<int, const char*>> path, ordered_json value) -> Change {
        return [path, value](ordered_json& scene) {
            ordered_json* node = &scene["objects"];
            for (const auto& step : path) {
                node = std::holds_alternative<int>(step) ? &(*node)[static_cast<std::size_t>(std::get<int>(step))]
                                                          : &(*node)[std::get<const char*>(step)];
            }
            *node = value;
        };
    };
    // Component 0 of Track's first child is the station, whose fields the rows below change.
    const auto station = [&](const char* field, ordered_json value) {
        return set({5, "children", 0, "components", 0, field}, value);
    };
    struct Row {
        const char* what;
        std::vector<std::string> args;
        Change change;                      // to the scene before the run
        std::function<void()> during;       // once the run has read the file
        std::string error;                  // "FILE" stands for the scene's path
    };
    // Messages about a value outside the loader's range name the scene relative to the assets;
    // those of the edit itself begin with its full path. The expected unit counts agree with 2 *
    // |y| / height + 1: y = -1e5 and height 1 give 200001, while y = -2 and height 2e-30 give
    // 2e+30, where the 1 is lost. With --layers the thickness of 2 becomes 2 layers, without it
    // there is 1.
    const std::vector<Row> rows = {
        {"a fill too thick", {"fill-skein", "--object", "Bobbin", "--layers"}, set({0, "components", 0, "thickness"}, 100000),
         {}, "scenes/level1.json: /objects/0/components/0/thickness: must be within 1..100, got 100000"},
        {"a unit too thin for its coil", {"fill-skein", "--object", "Bobbin"}, set({1, "children", 0, "scale"}, {1.2, 1e-30, 1.2}),
         {}, "FILE: /objects/1/children/0/scale: 2e+30 units of height 2e-30 fit up the coil 'Bobbin' in 1 layer(s): a fill "
             "makes at most 10000"},
        {"a coil far taller than its unit", {"fill-skein", "--object", "Bobbin", "--layers"},
         [&](ordered_json& s) {
             set({0, "scale"}, {1, 1e6, 1})(s);
             set({1, "children", 0, "position"}, {0.5, -1e5, 0})(s);
         },
         {}, "FILE: /objects/1/children/0/scale: 200001 units of height 1 fit up the coil 'Bobbin' in 2 layer(s)"},
        {"no template unit", {"fill-skein", "--object", "Other"}, {}, {},
         "FILE: /objects/2/components/0/zeroPoint: StackSettings of 'Other': the template unit is not set"},
        {"a spiral beyond the world", {"draw-spiral", "--object", "Spiral"},
         set({3, "components", 1, "distanceBetweenTurns"}, 1e38), {},
         "scenes/level1.json: /objects/3/components/1/distanceBetweenTurns: must be within -1000..1000"},
        // The drawer's points are in its tiny space: a thousand times the world's numbers.
        {"a result the loader refuses", {"draw-spiral", "--object", "Tiny"}, {}, {},
         "FILE: nothing written: `skein check` would refuse the edited scene:\n  scenes/level1.json: "
         "/objects/4/components/0/points/3/position/1: must be within -1000000..1000000"},
        {"a station spacing beyond the world", {"spawn-threads", "--object", "Track/SewingStation"}, station("distance", 3e38),
         {}, "scenes/level1.json: /objects/5/children/0/components/0/distance: must be within 0..1000"},
        {"a station spacing of 0", {"spawn-threads", "--object", "Track/SewingStation"}, station("distance", 0), {},
         "FILE: /objects/5/children/0/components/0/distance: station 'SewingStation': the distance between pieces must be "
         "above 0"},
        {"too many pieces", {"spawn-threads", "--object", "Track/SewingStation"}, station("distance", 1e-6), {},
         "FILE: /objects/5/children/0/components/0/distance: station 'SewingStation': 12000000 pieces"},
        {"a read-only file", {"draw-spiral", "--object", "Spiral"}, {}, [] {},
         "FILE: the file is read-only: nothing written"},
        {"a file saved during the run", {"draw-spiral", "--object", "Spiral"}, {},
         [this] { Write(scene_, ReadFile(scene_) + " "); }, "FILE: the file changed while the edit ran"},
        {"a file deleted during the run", {"draw-spiral", "--object", "Spiral"}, {}, [this] { fs::remove(scene_); },
         "FILE: the file was deleted while the edit ran: it is not written again"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Built afresh for each row, so no change carries over to the next.
        ordered_json scene = Scene(assets_);
        // An empty std::function throws when called, and rows that need no change leave it empty.
        if (row.change) row.change(scene);
        Write(scene_, scene.dump(2) + "\n");
        // The row is known by its text, so a new wording in the table must be repeated here. Its
        // empty during action still counts as set, which gives it the long run, but it skips the
        // wait below.
        const bool readOnly = std::string(row.what) == "a read-only file";
        // Has to follow the write above, which needs the file writable.
        if (readOnly) fs::permissions(scene_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // A run long enough to change the file while it goes (seconds).
        std::vector<std::string> args{"edit", row.args[0], "--scene", scene_.string(), "--frame", row.during ? "300000" : "0"};
        // args[0] is the operation and already stands after "edit"; the row's other arguments go
        // last.
        args.insert(args.end(), row.args.begin() + 1, row.args.end());
        SkeinTest::Process run(args, dir_.Path(), {{"TMPDIR", tmp_.string()}});
        if (row.during && !readOnly) {
            // The temporary store is made right after the scene file is read; the scene loads soon after.
            ASSERT_TRUE(SkeinTest::WaitUntil([&] { return !fs::is_empty(tmp_); }));
            // The change must land after the scene has loaded and before the run ends. Too early,
            // and the run could load the changed file; too late, and the edit would already be
            // written.
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            row.during();
        }
        // Taken after the row's action, so a file saved or deleted during the run is compared with
        // that state and not with the first text. A missing file counts as empty text.
        const std::string before = fs::exists(scene_) ? ReadFile(scene_) : "";
        const SkeinTest::Outcome r = run.Wait();
        EXPECT_EQ(r.code, 2) << r.out << r.err;
        std::string error = row.error;
        // Only a leading FILE is replaced, so "FILE: the file is read-only" becomes the scene's
        // full path followed by the same words.
        if (error.rfind("FILE", 0) == 0) error.replace(0, 4, scene_.string());
        EXPECT_NE(r.err.find(error), std::string::npos) << r.err;
        EXPECT_EQ(fs::exists(scene_) ? ReadFile(scene_) : "", before) << "the file is as it was";
        EXPECT_TRUE(Leftovers().empty());
        // The next row relies on this too: it waits for the folder to fill, and a leftover store
        // would end that wait at once.
        EXPECT_TRUE(fs::is_empty(tmp_)) << "the temporary store was left behind";
        // Makes the file writable again for the next row's Write. The deleted file has to be
        // skipped, since fs::permissions throws on a missing path.
        if (fs::exists(scene_)) fs::permissions(scene_, fs::perms::owner_all);
    }
}

}  // namespace
