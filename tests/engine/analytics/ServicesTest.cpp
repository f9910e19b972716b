/*
 * Drives the progression, event and social calls of Services against a key-value store in a
 * temporary directory, then compares the outbox records they leave. The fixture gives Services a
 * clock that reads a field, so a test picks the time of a record by assigning that field before
 * the call. Social initialisation has two steps: Init writes a start record and queues its
 * callback, and Pump writes the outcome and runs it. The last test does without both store and
 * clock.
 */
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/analytics/Services.h"
#include "engine/log/CaptureSink.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

namespace Engine::Analytics {
namespace {

namespace fs = std::filesystem;
using Store::OutboxRecord;

class AnalyticsServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ResetForTests();
        Log::SetConsole(false);
        // The process id keeps test processes running at once apart, and the counter does so for
        // the tests within one process.
        dir = fs::temp_directory_path() / fmt::format("skein-analytics-{}-{}", ::getpid(), counter++);
        // A directory left by an earlier process with the same id would bring old records into the
        // exact comparisons below.
        fs::remove_all(dir);
        store = std::make_unique<Store::KeyValueStore>(dir);
        // The lambda reads the field at each call, not once here, so a later assignment takes
        // effect at the next record.
        services = std::make_unique<Services>(store.get(), [this] { return now; });
    }
    void TearDown() override {
        // Services holds a bare pointer to the store, so it has to go first, and the directory
        // last.
        services.reset();
        store.reset();
        fs::remove_all(dir);
        Log::ResetForTests();
    }

    static inline int counter = 0;
    fs::path dir;
    double now = 0;
    std::unique_ptr<Store::KeyValueStore> store;
    std::unique_ptr<Services> services;
};

TEST_F(AnalyticsServicesTest, EachCallWritesOneRecordWithTheClockTime) {
    now = 1.0;
    services->Progression().Initialize();
    now = 2.5;
    services->Progression().AddProgressionEvent(ProgressionStatus::Start, "Level 3");
    services->Progression().AddProgressionEvent(ProgressionStatus::Complete, "Level 3");
    services->Progression().AddProgressionEvent(ProgressionStatus::Fail, "Level 4");
    now = 4.0;
    services->Events().ReportEvent("skin_bought");
    services->Social().ActivateApp();

    const std::vector<OutboxRecord> expected = {
        {"progression", "init", "", "", 1.0},
        {"progression", "progression", "start", "Level 3", 2.5},
        {"progression", "progression", "complete", "Level 3", 2.5},
        {"progression", "progression", "fail", "Level 4", 2.5},
        {"events", "event", "", "skin_bought", 4.0},
        {"social", "activate", "", "", 4.0},
    };
    EXPECT_EQ(store->ReadOutbox(), expected);
}

TEST_F(AnalyticsServicesTest, SocialInitCompletesAtTheNextPump) {
    SocialSdk& social = services->Social();
    int calls = 0;
    bool initializedInCallback = false;
    social.Init([&] {
        ++calls;
        initializedInCallback = social.IsInitialized();
        social.Init([&] { ++calls; });  // queued for the pump after this one
    });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(social.IsInitialized());

    now = 0.5;
    services->Pump();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(initializedInCallback);
    services->Pump();
    EXPECT_EQ(calls, 2);
    services->Pump();
    EXPECT_EQ(calls, 2);

    // The repeated Init writes its own start and complete although the SDK is already initialised.
    // Only the first start carries 0.0; the other three fall after the clock moved to 0.5.
    const std::vector<OutboxRecord> expected = {
        {"social", "init", "start", "", 0.0},
        {"social", "init", "complete", "", 0.5},
        {"social", "init", "start", "", 0.5},
        {"social", "init", "complete", "", 0.5},
    };
    EXPECT_EQ(store->ReadOutbox(), expected);
}

TEST_F(AnalyticsServicesTest, UnavailableSdkCompletesWithoutInitializing) {
    SocialSdk& social = services->Social();
    social.SetAvailable(false);
    bool called = false;
    social.Init([&] { called = true; });
    services->Pump();
    EXPECT_TRUE(called);
    EXPECT_FALSE(social.IsInitialized());
    EXPECT_EQ(store->ReadOutbox().back(), (OutboxRecord{"social", "init", "failed", "", 0.0}));
}

TEST_F(AnalyticsServicesTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    Log::CaptureSink log;
    bool secondRan = false;
    services->Social().Init([] { throw std::runtime_error("boom"); });
    services->Social().Init([&] { secondRan = true; });
    services->Pump();
    EXPECT_TRUE(secondRan);
    // Exactly one error: the first callback's exception is logged once, and the second callback
    // adds none.
    EXPECT_EQ(log.Count(Log::Level::Error), 1u);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST(AnalyticsServicesWithoutStoreTest, DropRecordsButStillCallBack) {
    Services services(nullptr, nullptr);
    bool called = false;
    services.Events().ReportEvent("x");
    services.Social().Init([&] { called = true; });
    services.Pump();
    EXPECT_TRUE(called);
    EXPECT_TRUE(services.Social().IsInitialized());
}

}  // namespace
}  // namespace Engine::Analytics
