#pragma once
// Knows which level is being played, moves the game from level to level and keeps the player's
// progress in the persistent store. In the boot scene it resumes the stored level (level 1 when
// the stored one is not a level of the build list); impossible stored counters are logged and
// replaced. In a level scene it reports the level's start (or restart) two seconds after it came
// up, and serves the screens, which ask for it over the bus. Its counters belong to the runtime
// and outlive every scene. The best stars of each level are kept under "stars<N>" (1 to 3).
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
    static constexpr std::string_view KeyStars = "stars";  // + the level's index

    static void Register(Engine::TypeRegistry& types);

    void LoadNextScene(std::function<void()> doAfterSceneLoad);
    void LoadScene(int index);
    void ReloadCurrentScene();
    int GetActiveScene() const;
    int GetCounterLevels() const;
    // The level number the player sees: the counter while it names the scene being played (the
    // build list wraps from the last level to the first), else the scene's own place in the list,
    // as when a level is opened directly (`--scene N` on a fresh store).
    int LevelNumber() const;
    // The best stars stored for `level` (0 when it was never won).
    int BestStars(int level) const;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // What the service keeps for the whole run of the game (a state of the runtime).
    struct Counters {
        int _indexActiveScene = -1;
        int _counterLevels = 1;
        int _lastStartedLevel = 0;
    };
    static Counters& Progress();
    static void ReportLevelStart();
    static void ReadProgress(Engine::Store::KeyValueStore& store);
    static int LevelToResume(const Engine::Store::KeyValueStore& store, int levels);
    void Load(int index, std::function<void()> onLoaded);
    void KeepStars(int stars);
};

}  // namespace Zelmaron::Service::Runtime
