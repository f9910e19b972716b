#pragma once
// Knows which level is being played, moves the game from level to level and keeps the player's
// progress in the persistent store. In the boot scene it resumes the stored level (level 1 when
// the stored one is not a level of the build list); impossible stored counters are logged and
// replaced. In a level scene it reports the level's start (or restart) two seconds after it came
// up, and serves the screens, which ask for it over the bus.
#include <functional>
#include <string_view>

#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
namespace Store {
class KeyValueStore;
}
}  // namespace Engine

namespace Zelmaron::Service::Runtime {

class LevelService final : public Engine::Component {
public:
    static constexpr std::string_view KeyLevel = "level";
    static constexpr std::string_view CounterLevels = "counter";
    static constexpr std::string_view LastStartedLevel = "lastStartedLevel";

    static void Register(Engine::TypeRegistry& types);
    // Process-wide counters back to their start values (tests).
    static void ResetForTests();

    void LoadNextScene(std::function<void()> doAfterSceneLoad);
    void LoadScene(int index);
    void ReloadCurrentScene();
    int GetActiveScene() const;
    int GetCounterLevels() const;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    static void ReportLevelStart();
    static void ReadProgress(Engine::Store::KeyValueStore& store);
    static int LevelToResume(const Engine::Store::KeyValueStore& store, int levels);
    void Load(int index, std::function<void()> onLoaded);

    static int _indexActiveScene;
    static int _counterLevels;
    static int _lastStartedLevel;
};

}  // namespace Zelmaron::Service::Runtime
