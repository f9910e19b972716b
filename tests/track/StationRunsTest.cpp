// The stations' scene (fixtures/stations.json: a gate, one station of each kind, finish gates) run
// through `skein sim` from a tape, and its sewing station laid out by `skein edit spawn-threads`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/SkeinProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;
using SkeinTest::ReadFile;

// Runs the skein program on a private copy of the shipped assets and judges it by its exit code,
// its output, its trace and the scene file it leaves behind. The fixture prepares that copy anew
// for each test, so tests may rewrite the scene freely. The simulation test boils the trace down
// with Story and compares it with the whole expected sequence. The editing tests change the scene,
// run the command on it and compare the file with what it should be.
const fs::path kFixtures = fs::path(SKEIN_SOURCE_DIR) / "tests/track/fixtures";

// A copy of the shipped assets whose level 1 is the stations' scene.
class Stations : public ::testing::Test {
protected:
    // The assets are copied first and the scene goes over the level 1 that came with them. Without
    // the overwrite option, copying onto an existing file is an error.
    void SetUp() override {
        fs::copy(fs::path(SKEIN_SOURCE_DIR) / "assets", assets_, fs::copy_options::recursive);
        fs::copy_file(kFixtures / "stations.json", scene_, fs::copy_options::overwrite_existing);
        fs::create_directories(dir_.Path() / "tmp");
    }
    // Pointing TMPDIR into the test's own directory keeps temporary files of the run from mixing
    // with those of other runs.
    SkeinTest::Outcome Run(const std::vector<std::string>& args) {
        return SkeinTest::RunSkein(args, dir_.Path(), {{"TMPDIR", (dir_.Path() / "tmp").string()}});
    }
    // Binary mode keeps line ends as they are, which the byte comparisons below rely on. The
    // stream is a temporary, so the file is flushed and closed before the next process reads it.
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    // Must stay declared before the two paths: members are initialised in the order of
    // declaration, and both paths are built from this directory.
    TestSupport::TempDir dir_;
    const fs::path assets_ = dir_.Path() / "assets";
    const fs::path scene_ = assets_ / "scenes" / "level1.json";
};

// The run told station by station: its stripe messages, its log lines of the stack and the perfect.
std::vector<std::string> Story(const fs::path& trace) {
    std::vector<std::string> story;
    std::ifstream in(trace);
    // The trace holds one JSON object per line, in the order things happened, and the story keeps
    // that order.
    for (std::string line; std::getline(in, line);) {
        const json e = json::parse(line);
        // Records without a type, such as log records, give an empty string here and fall through
        // to the check of their kind.
        const std::string type = e.value("type", "");
        if (type == "StripeCollisionMessage") {
            story.push_back(e["fields"]["StripeType"].get<std::string>() + " " + e["fields"]["CollisionPhase"].get<std::string>());
        } else if (type == "TriggerForPerfectJumpMessage" || type == "PerfectTextDisplayMessage") {
            story.push_back(type);
        } else if (e.value("kind", "") == "log") {
            const std::string text = e["text"];
            for (const char* what : {"sewing station", "stitching strip", "hole '", "gate '"}) {
                // Searching backwards from position 0 can only match at the start, so this tests
                // for a prefix. A line that merely mentions a station further on is left out.
                if (text.rfind(what, 0) == 0) story.push_back(text);
            }
        }
    }
    return story;
}

TEST_F(Stations, ATapedRunShowsEachStationsMessagesAndItsChangesOfTheStack) {
    const fs::path trace = dir_.Path() / "trace.jsonl";
    const auto r = Run({"sim", "--assets", assets_.string(), "--scene", "1", "--input", (kFixtures / "stations.tape").string(),
                        "--seconds", "20", "--trace", trace.string(), "--quiet"});
    // Stops before the output is parsed, since a failed run need not have printed a summary.
    ASSERT_EQ(r.code, 0) << r.err;
    const json summary = json::parse(r.out);
    EXPECT_EQ(summary["result"], "win");
    EXPECT_EQ(summary["hero"]["finishGate"], "FinishGate2");
    // The final 12 is the sum of the story below: 20 from the gate, less 12 pieces and 5 strips
    // leaves 3, then 5 holes make 8 and 4 more make 12.
    EXPECT_EQ(summary["hero"]["CurrentStackCount"], 12);

    std::vector<std::string> expected = {"gate 'Gate5' +20 entered", "ForSewing Enter"};
    // Twelve pieces, one thread each, sewn while the hero crosses the station.
    for (int i = 0; i < 12; ++i) {
        // Runs from 19 threads after piece 0 down to 8 after piece 11.
        expected.push_back("sewing station 'SewingStation': piece " + std::to_string(i) + " sewn, " + std::to_string(19 - i) + " threads left");
    }
    expected.insert(expected.end(), {"ForSewing Exit", "ForStitching Enter"});
    for (int i = 0; i < 5; ++i) {
        // Carries on from those 8 threads: 7 after the first strip, 3 after the fifth.
        expected.push_back("stitching strip 'Strip" + std::to_string(i) + "' stitched, " + std::to_string(7 - i) + " threads left");
    }
    expected.insert(expected.end(), {"ForStitching Exit", "ForCutting Enter"});
    // Every hole of the clean stripe: the perfect comes with the last.
    for (int i = 0; i < 5; ++i) expected.push_back("hole 'Hole" + std::to_string(i) + "' collected: " + std::to_string(4 + i) + " threads");
    // The second cutting stripe loses Hole2 to the roll, so the count stays at 10 there, and its
    // exit comes without the two perfect messages.
    expected.insert(expected.end(), {"TriggerForPerfectJumpMessage", "PerfectTextDisplayMessage", "ForCutting Exit", "ForCutting Enter",
                                     "hole 'Hole0' collected: 9 threads", "hole 'Hole1' collected: 10 threads", "hole 'Hole2' rolled over",
                                     "hole 'Hole3' collected: 11 threads", "hole 'Hole4' collected: 12 threads", "ForCutting Exit"});
    EXPECT_EQ(Story(trace), expected);
}

TEST_F(Stations, SpawnThreadsLaysOutTheStationAsTheSceneHasItAndAgainChangesNothing) {
    // The station with its two template pieces only, the right one out of place.
    ordered_json level = ordered_json::parse(ReadFile(scene_));
    // Copied before the damage below, as the layout the command has to restore.
    const ordered_json laidOut = level;
    for (auto& object : level["objects"]) {
        if (object.value("name", "") != "SewingStation") continue;
        // The fourth child of the station holds its pieces; the first two of them are the
        // templates that the command works from.
        ordered_json& pieces = object["children"][3]["children"];
        pieces.erase(pieces.begin() + 2, pieces.end());
        // The misplaced right piece checks that the command also puts existing pieces back and
        // does not only add the absent ones.
        pieces[1]["position"] = {1.5, 0, 7};
    }
    Write(scene_, level.dump(2) + "\n");

    const auto first = Run({"edit", "spawn-threads", "--scene", scene_.string(), "--object", "SewingStation"});
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find("station 'SewingStation' has 12 pieces"), std::string::npos) << first.out;
    // Parsed content is compared here, so differences in white space do not count; the second run
    // below is held to the exact bytes.
    EXPECT_EQ(ordered_json::parse(ReadFile(scene_)), laidOut);

    const std::string once = ReadFile(scene_);
    const auto again = Run({"edit", "spawn-threads", "--scene", scene_.string(), "--object", "SewingStation"});
    ASSERT_EQ(again.code, 0) << again.err;
    // A station already laid out has to be reported as unchanged as well as left alone.
    EXPECT_NE(again.out.find(scene_.string() + ": unchanged"), std::string::npos) << again.out;
    EXPECT_EQ(ReadFile(scene_), once);
}

TEST_F(Stations, SpawnThreadsRefusesWhatItCannotLayOutAndLeavesTheFileAsItWas) {
    // The same station placed from its template, and one inline station without a spacing.
    ordered_json level = ordered_json::parse(ReadFile(scene_));
    for (auto& object : level["objects"]) {
        if (object.value("name", "") == "SewingStation") {
            ordered_json unspaced = object;
            unspaced["name"] = "Unspaced";
            // The copy would otherwise carry the same id as the station it was made from.
            unspaced.erase("id");
            unspaced["components"][0]["distance"] = 0;
            for (const char* field : {"left", "right", "foundation"}) {
                std::string ref = unspaced["components"][0][field];
                // Replaces what stands before the first slash and keeps the path after it: a
                // reference of the form #SewingStation/X becomes #Unspaced/X. The copy then points
                // at its own children, which leaves the distance of 0 as its fault.
                unspaced["components"][0][field] = "#Unspaced" + ref.substr(ref.find('/'));
            }
            level["objects"].push_back(unspaced);
            // Leaving the loop is required: appending to the array may move its elements, after
            // which both the loop's iterators and the object reference are invalid.
            break;
        }
    }
    level["objects"].push_back({{"template", "templates/sewing_station.json"}, {"name", "Placed"}, {"position", {0, 0, 200}}});
    const std::string original = level.dump(2) + "\n";
    Write(scene_, original);
    struct Row {
        std::vector<std::string> args;
        std::string error;
    };
    // Each row fails for a different reason: an unknown object, an unknown child, an object that
    // is no station, a station inside a template, a spacing of 0 and an absent option.
    const std::vector<Row> rows = {
        {{"--object", "Nowhere"}, "--object: no object 'Nowhere' at the top of"},
        {{"--object", "SewingStation/Nothing"}, "'SewingStation' has no child 'Nothing'"},
        {{"--object", "Gate5"}, "has no SewingThreadsContainer"},
        {{"--object", "Placed"}, "lies inside the template placed at /objects/"},
        {{"--object", "Unspaced"}, "/components/0/distance: station 'Unspaced': the distance between pieces must be above 0"},
        {{}, "--object is required"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args{"edit", "spawn-threads", "--scene", scene_.string()};
        args.insert(args.end(), row.args.begin(), row.args.end());
        SCOPED_TRACE(row.error);
        const auto r = Run(args);
        // Refusals have their own exit code, 2, which must be returned for bad arguments and for
        // bad scene content alike.
        EXPECT_EQ(r.code, 2) << r.out << r.err;
        EXPECT_NE(r.err.find(row.error), std::string::npos) << r.err;
        // Checked after every row, which is also what lets all rows share the one scene file.
        EXPECT_EQ(ReadFile(scene_), original);
    }
}

}  // namespace
