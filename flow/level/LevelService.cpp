#include "flow/level/LevelService.h"

#include "engine/analytics/Services.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/KeyValueStore.h"
#include "kit/analytics/ZelmaronAnalytics.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"
#include "kit/time/Timer.h"

namespace Zelmaron::Service::Runtime {

using Code::Zelmaron::Analytics::ZelmaronAnalytics;
using Message::GetLevelServiceMessage;
using Message::LevelServiceMessage;
using Message::LoadLevelMessage;

int LevelService::_indexActiveScene = -1;
int LevelService::_counterLevels = 1;
int LevelService::_lastStartedLevel = 0;

void LevelService::Register(Engine::TypeRegistry& types) { types.Component<LevelService>("LevelService"); }

void LevelService::ResetForTests() {
    _indexActiveScene = -1;
    _counterLevels = 1;
    _lastStartedLevel = 0;
}

namespace {
Engine::Store::KeyValueStore& StoreOf(const Engine::Component& c) {
    Engine::Store::KeyValueStore* store = c.GetRuntime().StoreService();
    if (!store) throw std::runtime_error("LevelService needs the persistent store");
    return *store;
}
}  // namespace

void LevelService::OnCreate() {
    auto& store = StoreOf(*this);
    if (auto counter = store.GetInt(CounterLevels)) _counterLevels = *counter;
    if (auto last = store.GetInt(LastStartedLevel)) _lastStartedLevel = *last;

    Engine::Runtime& runtime = GetRuntime();
    const int activeScene = runtime.ActiveSceneIndex();
    if (activeScene != 0) {
        ZelmaronAnalytics::Initialize();
        // No token: the report runs even if the scene has been left in the meantime.
        Misc::Runtime::Timer::RunAfter(2.0, &LevelService::ReportLevelStart);
        _indexActiveScene = activeScene;
    } else {
        if (auto* services = Engine::Analytics::Services::Active()) services->Progression().Initialize();
        if (auto level = store.GetInt(KeyLevel)) _indexActiveScene = *level;
        const int target = (_indexActiveScene == -1 || _indexActiveScene >= runtime.SceneCount()) ? 1 : _indexActiveScene;
        LoadScene(target);
    }

    Disposables().Add(MessageExtension::Receive<GetLevelServiceMessage>().Subscribe(
        [this](const GetLevelServiceMessage&) { MessageExtension::Publish(LevelServiceMessage(this)); }));
}

void LevelService::OnStart() { MessageExtension::Publish(LevelServiceMessage(this)); }

void LevelService::ReportLevelStart() {
    if (_lastStartedLevel >= _counterLevels) {
        ZelmaronAnalytics::LogLevelRestart(_counterLevels);
        return;
    }
    ++_lastStartedLevel;
    // Not flushed here: it reaches storage with the next flush, at the next scene load.
    if (auto* runtime = Engine::Runtime::Active(); runtime && runtime->StoreService()) {
        runtime->StoreService()->SetInt(LastStartedLevel, _lastStartedLevel);
    }
    ZelmaronAnalytics::LogLevelStart(_counterLevels);
}

void LevelService::LoadNextScene(std::function<void()> doAfterSceneLoad) {
    ++_counterLevels;
    const int i = GetRuntime().ActiveSceneIndex();
    const int next = (i < 1 || i + 1 >= GetRuntime().SceneCount()) ? 1 : i + 1;
    _indexActiveScene = next;
    Load(next, std::move(doAfterSceneLoad));
}

void LevelService::LoadScene(int index) {
    _indexActiveScene = index;
    Load(index, {});
}

void LevelService::ReloadCurrentScene() { LoadScene(_indexActiveScene); }

int LevelService::GetActiveScene() const { return _indexActiveScene; }
int LevelService::GetCounterLevels() const { return _counterLevels; }

void LevelService::Load(int index, std::function<void()> onLoaded) {
    MessageExtension::Publish(LoadLevelMessage{});
    auto& store = StoreOf(*this);
    store.SetInt(CounterLevels, _counterLevels);
    store.SetInt(KeyLevel, index);
    store.Save();
    GetRuntime().LoadScene(index, std::move(onLoaded));
}

}  // namespace Zelmaron::Service::Runtime
