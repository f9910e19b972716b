#include "app/RunSummary.h"

#include "engine/core/GameObject.h"
#include "flow/coins/CoinWallet.h"

namespace App {

namespace {

// The player's coin total as the scene's wallet holds it (0 without one).
int CoinTotal(Engine::Runtime& runtime) {
    for (Engine::GameObject* root : runtime.Roots()) {
        if (auto* wallet = root->GetInChildren<Quib::Collectibles::CoinWallet>()) return wallet->Total();
    }
    return 0;
}

}  // namespace

nlohmann::json RunSummary::Of() {
    Engine::Runtime& runtime = host_.GetRuntime();
    nlohmann::json summary = {{"frames", host_.FramesRun()},
                              {"seconds", host_.SimulatedSeconds()},
                              {"scene", runtime.ActiveSceneIndex()},
                              {"sceneName", runtime.ActiveSceneName()},
                              {"result", ResultName(probe_.Result())},
                              {"coins", {{"taken", probe_.CoinsTaken()}, {"total", CoinTotal(runtime)}}}};
    if (auto hero = probe_.HeroSummary(); !hero.is_null()) summary["hero"] = std::move(hero);
    return summary;
}

}  // namespace App
