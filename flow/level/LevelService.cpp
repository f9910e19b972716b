/*
 * Decides which level scene loads next and keeps its counters in the runtime's state, with copies
 * in the key-value store. OnCreate reads the stored counters first and then branches: the boot
 * scene, index 0, loads the level to resume, while a level scene schedules the start report and
 * listens for the finish to keep its stars. The service's scene changes all pass through Load,
 * which announces the change, saves and then switches. Other components get the service as a
 * pointer in LevelServiceMessage, sent at start and on request.
 */
#include "flow/level/LevelService.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "engine/analytics/Services.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "flow/level/LevelServiceMessage.h"
#include "kit/analytics/ZelmaronAnalytics.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"
#include "kit/time/Timer.h"

namespace Zelmaron::Service::Runtime {

using Code::Zelmaron::Analytics::ZelmaronAnalytics;
using Message::GetLevelServiceMessage;
using Message::LevelServiceMessage;
using Message::LoadLevelMessage;

void LevelService::Register(Engine::TypeRegistry& types) { types.Component<LevelService>("LevelService"); }

LevelService::Counters& LevelService::Progress() { return Engine::Runtime::Current().State<Counters>(); }

namespace {
Engine::Store::KeyValueStore& StoreOf(const Engine::Component& c) {
    Engine::Store::KeyValueStore* store = c.GetRuntime().StoreService();
    // A missing store stops the service with an exception; only ReportLevelStart, which runs from
    // a timer, skips its write instead.
    if (!store) throw std::runtime_error("LevelService needs the persistent store");
    return *store;
}

// A stored value as the log shows it: the number, the quoted text, or what else it is.
std::string Describe(const Engine::Store::KeyValueStore& store, std::string_view key) {
    if (auto number = store.GetInt(key)) return std::to_string(*number);
    if (auto text = store.GetString(key)) return "'" + *text + "'";
    return "an integer beyond the int range";
}

bool IsLevel(int index, int levels) { return index >= 1 && index <= levels; }

std::string StarsKey(int level) { return std::string(LevelService::KeyStars) + std::to_string(level); }
}  // namespace

// Impossible stored counters are logged and replaced (the replacement reaches the database with
// the next save); a missing key keeps the run's value.
void LevelService::ReadProgress(Engine::Store::KeyValueStore& store) {
    // The counter is settled before the last started level because it is the upper bound for it.
    Counters& p = Progress();
    if (store.HasKey(CounterLevels)) {
        const std::optional<int> counter = store.GetInt(CounterLevels);
        if (counter && *counter >= 1) {
            p._counterLevels = *counter;
        } else {
            Engine::Log::Warningf("level service: stored \"{}\" is {}, not a count of levels from 1; using {}",
                                  CounterLevels, Describe(store, CounterLevels), p._counterLevels);
            store.SetInt(CounterLevels, p._counterLevels);
        }
    }
    // With a counter of 5, a stored 9 becomes 5, while -2 or a text becomes 0.
    if (store.HasKey(LastStartedLevel)) {
        const std::optional<int> last = store.GetInt(LastStartedLevel);
        if (last && *last >= 0 && *last <= p._counterLevels) {
            p._lastStartedLevel = *last;
        } else {
            // A start is never reported beyond the counter, so the counter bounds it.
            const int fallback = last && *last > p._counterLevels ? p._counterLevels : 0;
            Engine::Log::Warningf("level service: stored \"{}\" is {}, not between 0 and the counter {}; using {}",
                                  LastStartedLevel, Describe(store, LastStartedLevel), p._counterLevels, fallback);
            p._lastStartedLevel = fallback;
            store.SetInt(LastStartedLevel, fallback);
        }
    }
}

// The stored level when it is a level of the build list, else level 1 (with a warning).
int LevelService::LevelToResume(const Engine::Store::KeyValueStore& store, int levels) {
    Counters& p = Progress();
    // The kept index begins at -1, which is no level, so a first run with an empty store gets
    // level 1.
    if (!store.HasKey(KeyLevel)) return IsLevel(p._indexActiveScene, levels) ? p._indexActiveScene : 1;
    const std::optional<int> level = store.GetInt(KeyLevel);
    if (level && IsLevel(*level, levels)) return *level;
    Engine::Log::Warningf("level service: stored \"{}\" is {}, not a level of the build list (1..{}); starting level 1",
                          KeyLevel, Describe(store, KeyLevel), levels);
    return 1;
}

void LevelService::OnCreate() {
    auto& store = StoreOf(*this);
    ReadProgress(store);

    Engine::Runtime& runtime = GetRuntime();
    const int activeScene = runtime.ActiveSceneIndex();
    if (activeScene != 0) {
        ZelmaronAnalytics::Initialize();
        // No token: the report runs even if the scene has been left in the meantime.
        Misc::Runtime::Timer::RunAfter(2.0, &LevelService::ReportLevelStart);
        // Taken from the runtime, so ReloadCurrentScene finds the right level even when this scene
        // was not opened through LoadScene.
        Progress()._indexActiveScene = activeScene;
        Disposables().Add(MessageExtension::Receive<Quib::Hero::Message::FinishReachedMessage>().Subscribe(
            [this](const Quib::Hero::Message::FinishReachedMessage& m) { KeepStars(m.Stars()); }));
    } else {
        if (auto* services = runtime.AnalyticsServices()) services->Progression().Initialize();
        LoadScene(LevelToResume(store, runtime.Build().levels));
    }

    Disposables().Add(MessageExtension::Receive<GetLevelServiceMessage>().Subscribe(
        [this](const GetLevelServiceMessage&) { MessageExtension::Publish(LevelServiceMessage(this)); }));
}

void LevelService::OnStart() { MessageExtension::Publish(LevelServiceMessage(this)); }

// Static and working on the runtime's state alone, so it does not touch the component that
// scheduled it, which may be gone by then.
void LevelService::ReportLevelStart() {
    Counters& p = Progress();
    // Reaching the counter means this start was already reported: with both at 3 a reload logs a
    // restart, while a counter of 4 and a last start of 3 log a start and raise the latter to 4.
    if (p._lastStartedLevel >= p._counterLevels) {
        ZelmaronAnalytics::LogLevelRestart(p._counterLevels);
        return;
    }
    ++p._lastStartedLevel;
    // Not flushed here: it reaches storage with the next flush, at the next scene load.
    if (auto* store = Engine::Runtime::Current().StoreService()) store->SetInt(LastStartedLevel, p._lastStartedLevel);
    ZelmaronAnalytics::LogLevelStart(p._counterLevels);
}

void LevelService::LoadNextScene(std::function<void()> doAfterSceneLoad) {
    Counters& p = Progress();
    // Stops at the int limit instead of overflowing. The counter keeps rising when the build list
    // wraps, so it can exceed the number of levels.
    if (p._counterLevels < std::numeric_limits<int>::max()) ++p._counterLevels;
    const int i = GetRuntime().ActiveSceneIndex();
    // With 10 levels, scene 4 leads to 5, while scene 10 and the boot scene 0 lead to 1.
    const int next = (i < 1 || i + 1 > GetRuntime().Build().levels) ? 1 : i + 1;
    p._indexActiveScene = next;
    Load(next, std::move(doAfterSceneLoad));
}

void LevelService::LoadScene(int index) {
    Progress()._indexActiveScene = index;
    Load(index, {});
}

// Leaves the counter alone, so a level whose start was already reported counts as a restart after
// the reload.
void LevelService::ReloadCurrentScene() { LoadScene(Progress()._indexActiveScene); }

int LevelService::GetActiveScene() const { return Progress()._indexActiveScene; }
int LevelService::GetCounterLevels() const { return Progress()._counterLevels; }

int LevelService::LevelNumber() const {
    const int counter = Progress()._counterLevels;
    const int scene = GetRuntime().ActiveSceneIndex();
    const int levels = GetRuntime().Build().levels;
    // With 10 levels a counter of 11 names scene (11 - 1) % 10 + 1 = 1, so scene 1 shows 11; a
    // counter of 1 in scene 7 shows 7. The range tests come first, so the modulo is never reached
    // with zero levels.
    if (scene < 1 || scene > levels || (counter - 1) % levels + 1 == scene) return counter;
    return scene;
}

int LevelService::BestStars(int level) const {
    const std::optional<int> stored = StoreOf(*this).GetInt(StarsKey(level));
    // A stored value outside 0 to 3 is clamped for the caller but not rewritten; a missing or
    // unreadable one counts as 0.
    return stored ? std::clamp(*stored, 0, 3) : 0;
}

// Reaches the database with the next save, as the level does.
void LevelService::KeepStars(int stars) {
    const int level = GetRuntime().ActiveSceneIndex();
    // Only a better result is written: with 2 stars stored, a win with 1 changes nothing.
    if (stars > BestStars(level)) StoreOf(*this).SetInt(StarsKey(level), stars);
}

void LevelService::Load(int index, std::function<void()> onLoaded) {
    // Published before the save and the load, so listeners hear of the change before the scene is
    // asked to switch.
    MessageExtension::Publish(LoadLevelMessage{});
    auto& store = StoreOf(*this);
    store.SetInt(CounterLevels, Progress()._counterLevels);
    store.SetInt(KeyLevel, index);
    // Also flushes what was set without a save since the last one, such as the best stars, the
    // last started level and the coin total.
    store.Save();
    GetRuntime().LoadScene(index, std::move(onLoaded));
}

}  // namespace Zelmaron::Service::Runtime
