// `skein sim`, `check` and the checks of `shot` and `play` that come before any window, run as a
// designer runs them: bad numbers, paths and tapes are refused with exit 2 and a message on
// stderr; a preview never touches the player's store; SIGTERM ends a run cleanly.
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/KeyValueStore.h"
#include "tests/app/SkeinProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using SkeinTest::RunSkein;

// Each test starts the program as a child process and judges it from outside, by its exit code,
// stdout, stderr and the files it leaves. The fixture points the child's temp and data folders
// into a folder of the test's own, so a stray write shows up there. Most tests run the child to
// its end through RunSkein; the signal test holds a Process instead, because it has to act while
// the run is still going.
const std::string kSource = SKEIN_SOURCE_DIR;
const std::string kFixtureAssets = kSource + "/tests/app/fixtures/assets";

class Cli : public ::testing::Test {
protected:
    // The run's own temp folder, so that what it leaves there can be seen.
    std::map<std::string, std::string> Env() const {
        // Only the tmp folder is made beforehand. The xdg folder is left out on purpose of SetUp,
        // so a test can take anything found below it as written by the child.
        return {{"TMPDIR", (dir_.Path() / "tmp").string()}, {"XDG_DATA_HOME", (dir_.Path() / "xdg").string()}};
    }
    // TempIsEmpty needs this folder to exist: fs::is_empty throws on a missing path.
    void SetUp() override { fs::create_directories(dir_.Path() / "tmp"); }
    bool TempIsEmpty() const { return fs::is_empty(dir_.Path() / "tmp"); }

    TestSupport::TempDir dir_;
};

TEST_F(Cli, RefusesNumbersPathsAndTapesARunCannotUse) {
    // The fault is on the second line, after a valid first one, so the expected ":2:" shows that
    // the message counts lines from 1.
    dir_.Write("bad.tape", "f1 down 1 2\nf2 hop\n");
    fs::create_directories(dir_.Path() / "folder.tape");
    const std::string bad = (dir_.Path() / "bad.tape").string();
    const std::string folder = (dir_.Path() / "folder.tape").string();
    const std::string missing = (dir_.Path() / "no-assets").string();
    // Nothing here creates this path, so if it exists after the table has run, a refused shot made
    // it.
    const std::string out = (dir_.Path() / "out").string();
    using Args = std::vector<std::string>;
    // Puts the shared arguments before the row's own, so {"--dt", "0"} becomes sim --quiet
    // --assets <fixtures> --dt 0. The list is taken by value because it is changed in place.
    const auto sim = [](Args args) {
        args.insert(args.begin(), {"sim", "--quiet", "--assets", kFixtureAssets});
        return args;
    };
    struct Row {
        Args args;
        std::string error;  // part of stderr
    };
    // Values sit just past a limit or cannot be a number of the kind wanted. 10000001 is one frame
    // over the limit, 4294967296 is 2^32 and so one more than 32 unsigned bits hold, and 86400 s
    // at 0.0001 s a frame makes 864000000 frames though each value alone is in range. Likewise
    // screenshot frame 50 is refused only because the run ends after 10.
    const std::vector<Row> rows = {
        {sim({"--frames", "-1"}), "--frames: a run has 0 to 10000000 frames, got -1"},
        {sim({"--frames", "10000001"}), "--frames:"},
        {sim({"--frames", "99999999999999999999"}), "--frames"},
        {sim({"--time-from", "-1"}), "--time-from: frame numbers go from 0"},
        {sim({"--seconds", "-3"}), "--seconds: the simulated time must be above 0"},
        {sim({"--seconds", "0"}), "--seconds:"},
        {sim({"--seconds", "nan"}), "--seconds:"},
        {sim({"--seconds", "inf"}), "--seconds:"},
        {sim({"--seconds", "1e300"}), "--seconds:"},
        {sim({"--seconds", "86400", "--dt", "0.0001"}), "is 864000000 frames, more than the 10000000"},
        {sim({"--dt", "nan"}), "--dt: the frame time must be 0.0001 to 1 seconds"},
        {sim({"--dt", "1e-300"}), "--dt:"},
        {sim({"--dt", "0"}), "--dt:"},
        {sim({"--dt", "2"}), "--dt:"},
        {sim({"--seed", "-1"}), "--seed"},
        {sim({"--seed", "4294967296"}), "--seed"},
        {sim({"--scene", "9"}), "no scene with build index 9"},
        {sim({"--input", folder}), folder + ": cannot read the tape: it is a folder"},
        {sim({"--input", bad}), bad + ":2: unknown command 'hop'"},
        {{"sim", "--assets", missing}, "--assets: no folder '" + missing + "'"},
        {{"sim", "--assets", dir_.Path().string()}, "has no build.json"},
        {{"shot", "--frames", "0,-1", "--out", out}, "--frames: frame numbers go from 0 to 10000000, got -1"},
        {{"shot", "--frames", "10000001", "--out", out}, "--frames:"},
        {{"shot", "--frames", "1", "--out", out, "--seed", "x"}, "--seed"},
        {{"shot", "--frames", "1", "--out", out, "--size", "0x10"}, "--size:"},
        {{"play", "--exit-after", "0"}, "--exit-after: a run has 1 to 10000000 frames, got 0"},
        {{"play", "--exit-after", "-5"}, "--exit-after:"},
        {{"play", "--screenshot-frame", "-1"}, "--screenshot-frame: frame numbers go from 0"},
        {{"play", "--screenshot", out + ".png", "--screenshot-frame", "50", "--exit-after", "10"}, "is never drawn"},
        {{"play", "--record", folder}, "--record: '" + folder + "' is a folder"},
        {{"play", "--record", missing + "/run.tape"}, "--record: no folder '" + missing + "'"},
        {{"play", "--seed", "-1"}, "--seed"},
    };
    for (const Row& row : rows) {
        std::string line;
        for (const auto& a : row.args) line += a + " ";
        // Names the failing command in the output, since every row fails on the same lines below.
        SCOPED_TRACE(line);
        const auto r = RunSkein(row.args, dir_.Path(), Env());
        // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
        EXPECT_EQ(r.code, 2) << r.out << r.err;
        EXPECT_NE(r.err.find(row.error), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "no summary for a refused run";
    }
    EXPECT_TRUE(TempIsEmpty());
    EXPECT_FALSE(fs::exists(out)) << "a refused shot wrote its folder";

    // The same shared arguments with good values must pass, which shows that the rows above fail
    // for their own values. The 3 frames fit a frame time of 1/60 s: 0.05 * 60 = 3.
    const auto ok = RunSkein(sim({"--seconds", "0.05", "--seed", "7"}), dir_.Path(), Env());
    EXPECT_EQ(ok.code, 0) << ok.err;
    EXPECT_NE(ok.out.find(R"("frames":3)"), std::string::npos) << ok.out;
}

// The shipped game stores the level it loads: a preview keeps that in a folder of its own.
TEST_F(Cli, SimPreviewsInATemporaryStoreUnlessGivenOne) {
    const auto preview = RunSkein({"sim", "--quiet", "--frames", "5"}, dir_.Path(), Env());
    // A run that failed early would also leave no store, so the two checks below mean something
    // only after exit 0.
    ASSERT_EQ(preview.code, 0) << preview.err;
    EXPECT_FALSE(fs::exists(dir_.Path() / "xdg" / "skein-runner")) << "the player's store was written";
    EXPECT_TRUE(TempIsEmpty()) << "the temporary store was left behind";

    const fs::path mine = dir_.Path() / "mine";
    const auto kept = RunSkein({"sim", "--quiet", "--frames", "5", "--data-dir", mine.string()}, dir_.Path(), Env());
    ASSERT_EQ(kept.code, 0) << kept.err;
    // Opens the folder given to the child after that run has ended; the level found there proves
    // that --data-dir was written and not replaced by a temporary store.
    EXPECT_EQ(Engine::Store::KeyValueStore(mine).GetInt("level"), 1);

    const auto help = RunSkein({"sim", "--help"}, dir_.Path(), Env());
    EXPECT_NE(help.out.find("temporary"), std::string::npos) << help.out;
}

// The headless commands start without the window, GPU and audio libraries (the dynamic loader
// names every library it starts); play opens its module on demand, whose every symbol resolves at
// once, and without a display says so.
TEST_F(Cli, HeadlessCommandsLoadNoWindowGpuOrAudioLibrary) {
    std::map<std::string, std::string> env = Env();
    // Makes the glibc loader write a trace of its library work to stderr, with a "calling init:"
    // line for each library it initialises.
    env["LD_DEBUG"] = "libs";
    const std::string map = (dir_.Path() / "map.png").string();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"sim", "--quiet", "--frames", "5"}, {"check"}, {"map", "--scene", "1", "--out", map}}) {
        SCOPED_TRACE(args.front());
        const auto r = RunSkein(args, dir_.Path(), env);
        ASSERT_EQ(r.code, 0) << r.err;
        // Without a trace the searches below would find nothing and pass for the wrong reason.
        ASSERT_NE(r.err.find("calling init:"), std::string::npos) << "no loader trace";
        // The whole of stderr is searched, so a message of the program's own that held one of
        // these names would fail here too.
        for (const char* library : {"libSDL2", "libepoxy", "libGL", "libasound", "libpulse", "skein_window"})
            EXPECT_EQ(r.err.find(library), std::string::npos) << library;
    }
    // Starts again from the fixture's environment, which drops LD_DEBUG and its trace.
    env = Env();
    env["DISPLAY"] = "";
    env["WAYLAND_DISPLAY"] = "";
    env["SDL_VIDEODRIVER"] = "";
    const auto play = RunSkein({"play", "--exit-after", "1"}, dir_.Path(), env);
    EXPECT_EQ(play.code, 2);
    EXPECT_NE(play.err.find("no display to open a window on"), std::string::npos) << play.err;
}

TEST_F(Cli, SigtermEndsASimCleanly) {
    // 86400 s at 0.01 s a frame is 8640000 frames: under the limit of 10000000, so the run is
    // accepted, yet long enough to be still going when the signal comes.
    SkeinTest::Process sim({"sim", "--assets", kFixtureAssets, "--seconds", "86400", "--dt", "0.01"}, dir_.Path(), Env());
    ASSERT_TRUE(sim.Started());
    // The signal must wait for the store: only then is there something to clean up, and the empty
    // folder checked at the end proves that it was removed.
    ASSERT_TRUE(SkeinTest::WaitUntil([&] { return !TempIsEmpty(); })) << "the run never made its store";
    sim.Signal(SIGTERM);
    const auto r = sim.Wait();
    // The shell's convention for a run ended by a signal: 128 + 15 = 143.
    EXPECT_EQ(r.code, 128 + SIGTERM) << r.err;
    EXPECT_NE(r.err.find("stopped by SIGTERM"), std::string::npos) << r.err;
    // No frame count is given, as it depends on when the signal lands.
    EXPECT_NE(r.out.find(R"("frames":)"), std::string::npos) << "the summary of the frames run";
    EXPECT_TRUE(TempIsEmpty());
}

TEST_F(Cli, CheckPutsProblemsOnStderrAndTheVerdictOfAValidBuildOnStdout) {
    const auto valid = RunSkein({"check", "--assets", kFixtureAssets}, dir_.Path());
    EXPECT_EQ(valid.code, 0) << valid.err;
    EXPECT_NE(valid.out.find("all files of the build list are valid"), std::string::npos);
    EXPECT_EQ(valid.err, "");

    // The scene is well-formed JSON and is in the build list; its one fault is the unknown
    // component type, hence the count of 1 below.
    dir_.Write("assets/build.json", R"({"scenes": ["scenes/a.json"]})");
    dir_.Write("assets/scenes/a.json", R"({"objects": [{"name": "x", "components": [{"type": "NoSuchType"}]}]})");
    const auto broken = RunSkein({"check", "--assets", (dir_.Path() / "assets").string()}, dir_.Path());
    EXPECT_EQ(broken.code, 2);
    EXPECT_EQ(broken.out, "");
    EXPECT_NE(broken.err.find("scenes/a.json"), std::string::npos) << broken.err;
    EXPECT_NE(broken.err.find("NoSuchType"), std::string::npos) << broken.err;
    EXPECT_NE(broken.err.find("check: 1 problem(s)"), std::string::npos) << broken.err;
}

}  // namespace
