// `skein bot` plays a level by itself: the tape of its best win replays through `skein sim` to the
// same finish gate and threads, and a level no run can win is reported as such.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "tests/app/SkeinProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using SkeinTest::RunSkein;

// Plays level 1 with the bot, then feeds the tape it wrote to the simulator and compares how the
// two runs end.
TEST(Bot, ItsWinningTapeReplaysToTheSameEnd) {
    TestSupport::TempDir dir;
    const fs::path tape = dir.Path() / "level1.tape";
    const auto bot = RunSkein({"bot", "--scene", "1", "--beam", "1", "--out", tape.string()}, dir.Path());
    // Stops here on failure, since the output may then hold no JSON to parse.
    ASSERT_EQ(bot.code, 0) << bot.err;
    const json found = json::parse(bot.out);
    EXPECT_EQ(found["result"], "win");
    // With five choice points, for example, at least six runs are needed to pass.
    EXPECT_GT(found["runs"].get<int>(), found["choicePoints"].get<int>()) << "every lane of every choice was tried";

    const auto sim = RunSkein({"sim", "--scene", "1", "--input", tape.string(), "--seconds", "60", "--quiet"}, dir.Path());
    ASSERT_EQ(sim.code, 0) << sim.err;
    const json replayed = json::parse(sim.out);
    EXPECT_EQ(replayed["result"], "win");
    EXPECT_EQ(replayed["hero"]["finishGate"], found["finishGate"]);
    // The two commands name the same number differently: `threads` in the bot's output,
    // `CurrentStackCount` under the hero in the simulator's.
    EXPECT_EQ(replayed["hero"]["CurrentStackCount"], found["threads"]);
}

// Builds a level without any source of threads in a copy of the assets, so the shipped files stay
// untouched.
TEST(Bot, ReportsALevelNoRunCanWin) {
    TestSupport::TempDir dir;
    const fs::path shipped = fs::path(SKEIN_SOURCE_DIR) / "assets";
    const fs::path assets = dir.Path() / "assets";
    fs::copy(shipped, assets, fs::copy_options::recursive);
    json level = json::parse(SkeinTest::ReadFile(shipped / "scenes/level1.json"));
    // The objects to keep are gathered in a new array, so nothing is erased from the list while it
    // is being walked.
    json objects = json::array();
    for (const json& o : level["objects"]) {
        // An object without a name yields an empty string and is kept. The tests below match
        // prefixes only: a name like Gate7 is dropped, while FinishGate2 stays.
        const std::string name = o.value("name", "");
        // Nothing on the road gives threads.
        if (name.rfind("Gate", 0) == 0 || name.rfind("Thread", 0) == 0 || name.rfind("Coin", 0) == 0 ||
            name.rfind("Obstacle", 0) == 0 || name.rfind("Zipper", 0) == 0) {
            continue;
        }
        objects.push_back(o);
    }
    // The gap at z 66 to 70 is crossed on a rope, which a hero without threads falls off.
    objects.push_back({{"template", "templates/rope_zone.json"},
                       {"position", {0, 0, 65}},
                       {"overrides", {{":Spline", {{"points", {{0, 0, 0}, {0, -0.5, 3}, {0, 0, 6}}}}}}}});
    level["objects"] = objects;
    // The temporary stream closes at the end of this statement, so the level is fully written
    // before the bot starts.
    std::ofstream(assets / "scenes/level1.json") << level.dump(1);
    const fs::path tape = dir.Path() / "none.tape";
    const auto bot = RunSkein({"bot", "--assets", assets.string(), "--scene", "1", "--out", tape.string()}, dir.Path());
    // A search that finds nothing exits with 1, apart from the 2 that bad flags give.
    EXPECT_EQ(bot.code, 1) << bot.err;
    EXPECT_NE(bot.err.find("no winning run found"), std::string::npos) << bot.err;
    // No tape may be left behind that could be taken for a winning one.
    EXPECT_FALSE(fs::exists(tape));
}

TEST(Bot, RefusesBadFlags) {
    TestSupport::TempDir dir;
    // The first entry spells out its type so that the list is deduced as vectors of strings; the
    // others can then stay plain braces. Each entry ends with the value to be refused, the last
    // one being a directory given as the output file.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"bot", "--scene", "0"},
                                                 {"bot", "--scene", "99"},
                                                 {"bot", "--scene", "1", "--beam", "0"},
                                                 {"bot", "--scene", "1", "--out", dir.Path().string()}}) {
        SCOPED_TRACE(args[2] + " " + args.back());
        EXPECT_EQ(RunSkein(args, dir.Path()).code, 2);
    }
}

}  // namespace
