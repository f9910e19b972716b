#pragma once
// What a run of a level shows the tools: how it ended (the first end-of-run message on the
// runtime's bus, watched from the probe's making), the coins taken since, and the hero of the
// loaded level — where it is, its threads, the finish gates it opened and the one that stopped it.
// One probe serves `skein sim`'s summary, the bot, the map's hero path and the tests.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/rx/Subscription.h"

namespace Engine {
class Runtime;
class Transform;
}  // namespace Engine

namespace Quib::Hero {
class HeroMover;
class HeroSettings;
class HeroStack;
class HeroStateChanger;
}  // namespace Quib::Hero

namespace App {

enum class RunResult { None, Win, Lose };

// "none", "win" or "lose".
std::string_view ResultName(RunResult result);

class RunProbe {
public:
    explicit RunProbe(Engine::Runtime& runtime);
    RunProbe(const RunProbe&) = delete;
    RunProbe& operator=(const RunProbe&) = delete;

    RunResult Result() const { return result_; }
    bool Ended() const { return result_ != RunResult::None; }
    int CoinsTaken() const { return coinsTaken_; }
    // What the finish earned: the coin multiplier and the stars (0 before the finish).
    int CoinMultiplier() const { return multiplier_; }
    int Stars() const { return stars_; }

    // The hero's parts, found again after a scene load; false when the scene has none.
    bool HasHero();
    Quib::Hero::HeroSettings* Settings();
    float HeroZ();
    // The slide model's x (the hero's root x when it has none).
    float SlideX();
    int Threads();
    int FinishGatesOpened();
    // The finish gate that stopped the hero; empty until then.
    std::string FinishGate();
    // The hero's state for the summary: position, speed, slide x, thread count, finish gates;
    // null when the scene has no hero.
    nlohmann::json HeroSummary();

private:
    bool Find();

    Engine::Runtime& runtime_;
    RunResult result_ = RunResult::None;
    int coinsTaken_ = 0;
    int multiplier_ = 1;
    int stars_ = 0;
    Engine::Ref<Quib::Hero::HeroMover> mover_;
    Engine::Ref<Quib::Hero::HeroSettings> settings_;
    Engine::Ref<Quib::Hero::HeroStack> stack_;
    Engine::Ref<Quib::Hero::HeroStateChanger> changer_;
    Engine::Rx::Subscription end_;
    Engine::Rx::Subscription coins_;
    Engine::Rx::Subscription finish_;
};

}  // namespace App
