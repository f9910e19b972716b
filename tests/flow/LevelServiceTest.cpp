// The player's progression through real scene loads and a real store on disk: resume at boot with
// its fall-backs, next level with wrap-around, restarts, the 2-second reports, and the unflushed
// "lastStartedLevel" (and the report beside it) lost when the process is killed.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <variant>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/host/Host.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/CaptureSink.h"
#include "flow/FlowTypes.h"
#include "flow/level/LevelService.h"
#include "flow/level/LevelServiceMessage.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"
#include "tests/support/TempDir.h"

namespace {

using Zelmaron::Service::Runtime::LevelService;

// Run divides by this step to turn seconds into whole frames, so waits in these tests are
// simulated time.
constexpr double Dt = 1.0 / 60.0;

class LevelServiceTest : public ::testing::Test {
protected:
    // Writes a small content tree of five scene files and the build list that names them. Index 0
    // is "Boot", 1 to 3 fall within the count of "levels", and 4 can be loaded but lies past that
    // count, so it serves as a stored level that must be refused.
    void SetUp() override {
        Flow::RegisterTypes(Engine::TypeRegistry::Global());
        // Three levels, then an extra scene that the level flow never enters.
        nlohmann::json build = {{"scenes", nlohmann::json::array()}, {"levels", 3}};
        for (int i = 0; i < 5; ++i) {
            const std::string path = "scenes/" + std::to_string(i) + ".json";
            // Each scene carries its own LevelService object, so Service() finds one whichever
            // scene is active.
            assets.Write(path, nlohmann::json{{"name", i == 0 ? "Boot" : "Level " + std::to_string(i)},
                                              {"objects", {{{"name", "LevelService"}, {"components", {{{"type", "LevelService"}}}}}}}}
                                   .dump());
            build["scenes"].push_back(path);
        }
        assets.Write("build.json", build.dump());
    }

    // Every launch uses the same two directories, so a second call within a test acts as the same
    // player starting the game again with whatever reached the disk.
    std::unique_ptr<Engine::Host> Launch() {
        Engine::HostOptions options;
        options.assetsRoot = assets.Path();
        options.dataDir = data.Path();
        return std::make_unique<Engine::Host>(options, Engine::TypeRegistry::Global());
    }
    static void Run(Engine::Host& host, double seconds) {
        // Adding 0.5 rounds to the nearest step before the cast cuts the fraction: 0.1 s gives 6
        // steps and 2.2 s gives 132. A quotient that lands just under a whole number would
        // otherwise lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / Dt + 0.5); ++i) host.Step(Dt);
    }
    // Looks the component up afresh on each call because a scene load can replace the object;
    // don't hold the reference across a Run.
    static LevelService& Service(Engine::Host& host) {
        return *host.GetRuntime().Find("LevelService")->Get<LevelService>();
    }
    // Turns the outbox into "status name" strings in outbox order. Records of kind "init" are left
    // out, so the list stays empty until a level start or restart is reported.
    static std::vector<std::string> Reported(Engine::Host& host) {
        std::vector<std::string> names;
        for (const auto& r : host.GetStore().ReadOutbox()) {
            if (r.service == "progression" && r.kind == "progression") names.push_back(r.status + " " + r.name);
        }
        return names;
    }

    TestSupport::TempDir assets;
    TestSupport::TempDir data;
};

// The rows share one host and build on each other: each starts from the state the row above left,
// so moving or removing one changes what the later ones must expect.
TEST_F(LevelServiceTest, ProgressionOfOnePlayer) {
    auto host = Launch();
    struct Row {
        const char* event;
        std::function<void()> act;
        // A lastStarted of -1 means the key is absent, since -1 is the fallback handed to GetInt
        // below.
        int scene, level, counter, lastStarted;
        const char* reported;  // the newest progression event after the row
        int shown;             // the level number the HUD shows
    };
    const std::string S = "Zelmaron Analytics_";
    // Level and counter part at the wrap: the third victory loads scene 1 but moves the counter to
    // 4, and reports are named after the counter. Opening scene 3 directly leaves the counter at
    // 4, which equals lastStarted, so the report is a restart of 4.
    std::vector<Row> rows = {
        {"first launch", [&] { Run(*host, 0.1); }, 1, 1, 1, -1, nullptr, 1},
        {"level 1 up, 2 s later", [&] { Run(*host, 2.1); }, 1, 1, 1, 1, "start Zelmaron Analytics_LevelStarted_1", 1},
        {"defeat, restart", [&] { Service(*host).ReloadCurrentScene(); Run(*host, 2.2); }, 1, 1, 1, 1,
         "fail Zelmaron Analytics_LevelRestart_1", 1},
        {"victory on 1", [&] { Service(*host).LoadNextScene(nullptr); Run(*host, 2.2); }, 2, 2, 2, 2,
         "start Zelmaron Analytics_LevelStarted_2", 2},
        {"victory on 2", [&] { Service(*host).LoadNextScene(nullptr); Run(*host, 2.2); }, 3, 3, 3, 3,
         "start Zelmaron Analytics_LevelStarted_3", 3},
        {"victory on 3 wraps", [&] { Service(*host).LoadNextScene(nullptr); Run(*host, 2.2); }, 1, 1, 4, 4,
         "start Zelmaron Analytics_LevelStarted_4", 4},
        {"scene 3 opened directly", [&] { Service(*host).LoadScene(3); Run(*host, 2.2); }, 3, 3, 4, 4,
         "fail Zelmaron Analytics_LevelRestart_4", 3},
    };
    for (const Row& row : rows) {
        row.act();
        auto& store = host->GetStore();
        EXPECT_EQ(host->GetRuntime().ActiveSceneIndex(), row.scene) << row.event;
        EXPECT_EQ(store.GetInt("level", -1), row.level) << row.event;
        EXPECT_EQ(store.GetInt("counter", -1), row.counter) << row.event;
        EXPECT_EQ(store.GetInt("lastStartedLevel", -1), row.lastStarted) << row.event;
        EXPECT_EQ(Service(*host).LevelNumber(), row.shown) << row.event;
        auto reported = Reported(*host);
        if (row.reported) {
            ASSERT_FALSE(reported.empty()) << row.event;
            EXPECT_EQ(reported.back(), row.reported) << row.event;
        } else {
            EXPECT_TRUE(reported.empty()) << row.event;
        }
    }
}

// A stored value for a key: an integer, a text, or nothing.
using Stored = std::variant<std::monostate, int, std::string>;

// An empty variant writes nothing and leaves the key absent, which is a different case from a
// stored 0 or -1.
void Put(Engine::Store::KeyValueStore& store, std::string_view key, const Stored& value) {
    if (const int* number = std::get_if<int>(&value)) store.SetInt(key, *number);
    if (const std::string* text = std::get_if<std::string>(&value)) store.SetString(key, *text);
}

TEST_F(LevelServiceTest, BootResumesOnlyALevelOfTheBuildListAndWarnsAboutAnyOtherStoredLevel) {
    struct Row {
        Stored stored;
        int scene;
        bool warns;
    };
    // Only 1 to 3 are accepted. An absent key gives scene 1 quietly, while a stored -1 gives scene
    // 1 with a warning, so the two must be told apart. 4 is a real scene outside the level count,
    // and 0 is the boot scene itself.
    const Row rows[] = {{std::monostate{}, 1, false}, {2, 2, false}, {3, 3, false}, {4, 1, true}, {0, 1, true},
                        {-1, 1, true},              {-7, 1, true}, {std::string("two"), 1, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "stored level index " << row.stored.index() << ", scene " << row.scene);
        // The fixture's directory outlives the row, so it is emptied to keep one row's store and
        // outbox from leaking into the next.
        std::filesystem::remove_all(data.Path());
        {
            // Save puts the row on disk, and the scope ends this store before the host opens its
            // own on the same directory.
            Engine::Store::KeyValueStore store(data.Path());
            Put(store, "level", row.stored);
            store.Save();
        }
        // Made before the launch, so that warnings raised while booting are counted.
        Engine::Log::CaptureSink log;
        auto host = Launch();
        Run(*host, 0.5);
        EXPECT_EQ(host->GetRuntime().ActiveSceneIndex(), row.scene);
        // The fallback is written back as well: a stored 4 reads as 1 after the boot.
        EXPECT_EQ(host->GetStore().GetInt("level", -1), row.scene);
        EXPECT_EQ(log.Count(Engine::Log::Level::Warning), row.warns ? 1u : 0u);
        if (row.warns) {
            EXPECT_TRUE(log.Contains("stored \"level\""));
        }
        // The boot scene ran once: one progression init per launch, not one per frame.
        std::size_t inits = 0;
        // Each comparison adds 0 or 1. Half a second is 30 frames, so an init sent per frame would
        // show up clearly.
        for (const auto& r : host->GetStore().ReadOutbox()) inits += r.service == "progression" && r.kind == "init";
        EXPECT_EQ(inits, 1u);
    }
}

TEST_F(LevelServiceTest, ImpossibleStoredCountersAreLoggedAndReplaced) {
    struct Row {
        Stored counter, lastStarted;
        int usedCounter, usedLastStarted;
        std::size_t warnings;
    };
    // A counter below 1 or not a number becomes 1, a negative last start becomes 0, and a last
    // start above the counter is cut to it, so {2, 9} ends as 2 and 2. Each bad value warns once,
    // hence two warnings for {-1, -1}. An absent last start stays absent.
    const Row rows[] = {
        {5, 3, 5, 3, 0},   {5, 5, 5, 5, 0},   {0, std::monostate{}, 1, -1, 1}, {-4, 0, 1, 0, 1},
        {3, -2, 3, 0, 1},  {2, 9, 2, 2, 1},   {std::string("x"), 0, 1, 0, 1},  {-1, -1, 1, 0, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "row with counter " << row.usedCounter << ", last " << row.usedLastStarted);
        std::filesystem::remove_all(data.Path());
        {
            Engine::Store::KeyValueStore store(data.Path());
            Put(store, "counter", row.counter);
            Put(store, "lastStartedLevel", row.lastStarted);
            store.Save();
        }
        Engine::Log::CaptureSink log;
        auto host = Launch();
        // Six frames stay well short of the 2-second report, which would itself write
        // "lastStartedLevel" and hide the repaired value.
        Run(*host, 0.1);
        EXPECT_EQ(log.Count(Engine::Log::Level::Warning), row.warnings);
        EXPECT_EQ(Service(*host).GetCounterLevels(), row.usedCounter);
        EXPECT_EQ(host->GetStore().GetInt("counter", -1), row.usedCounter);
        EXPECT_EQ(host->GetStore().GetInt("lastStartedLevel", -1), row.usedLastStarted);
    }
}

TEST_F(LevelServiceTest, ServiceAnswersInsideThePublishCall) {
    auto host = Launch();
    Run(*host, 0.1);
    LevelService* answered = nullptr;
    auto s = Zelmaron::MessageExtension::Receive<Zelmaron::Service::Message::LevelServiceMessage>().Subscribe(
        [&](const auto& m) { answered = m.LevelService(); });
    Zelmaron::MessageExtension::Publish(Zelmaron::Service::Message::GetLevelServiceMessage{});
    // No frame runs between the publish and this check, so an answer put off to a later update
    // would leave the pointer null.
    EXPECT_EQ(answered, &Service(*host));
}

TEST_F(LevelServiceTest, LevelLeftWithinTwoSecondsStillReportsItsStart) {
    auto host = Launch();
    Run(*host, 0.5);
    Service(*host).LoadNextScene(nullptr);
    // Level 1 was left at 0.5 s and the run ends at about 2.3 s. Its 2-second report has come due
    // by then, while level 2's has not, so the first entry belongs to level 1 but carries the
    // counter's value of 2.
    Run(*host, 1.8);
    auto reported = Reported(*host);
    ASSERT_GE(reported.size(), 1u);
    EXPECT_EQ(reported.front(), "start Zelmaron Analytics_LevelStarted_2");  // the counter had moved on
}

TEST_F(LevelServiceTest, AnUnflushedLastStartedLevelIsLostWhenThePlayerIsKilled) {
    // The child has its own memory but uses the same directories on disk. It must end at the
    // raise: returning from the test body would carry on the test run in a second process.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto host = Launch();
        Run(*host, 2.5);  // start reported: "lastStartedLevel" 1 written, not flushed
        // SIGKILL can't be caught, so no destructor or shutdown code gets a chance to write the
        // store.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Checks that the child died by a signal; a normal exit could have flushed the store and made
    // the rest meaningless.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto host = Launch();
    // Read before the first step, so this shows what the disk held and not what the new run
    // writes.
    EXPECT_FALSE(host->GetStore().HasKey("lastStartedLevel"));
    EXPECT_TRUE(Reported(*host).empty()) << "the unsaved report went with the killed process";
    Run(*host, 2.5);
    EXPECT_EQ(Reported(*host), std::vector<std::string>{"start Zelmaron Analytics_LevelStarted_1"});  // not a restart
}

TEST_F(LevelServiceTest, CleanShutdownKeepsTheStartSoTheNextLaunchIsARestart) {
    {
        auto host = Launch();
        Run(*host, 2.5);
        // Shutdown is what separates this from the killed player: the last start reaches the disk,
        // and the second launch finds it equal to the counter.
        host->Shutdown();
    }
    auto host = Launch();
    Run(*host, 2.5);
    // The outbox also survives, so the list holds one report from each launch, oldest first.
    EXPECT_EQ(Reported(*host), (std::vector<std::string>{"start Zelmaron Analytics_LevelStarted_1",
                                                         "fail Zelmaron Analytics_LevelRestart_1"}));
}

}  // namespace
