/*
 * Puts the summary together at the moment of the call: frames and time from the host, the scene
 * and its wallet from the runtime, and the events of the run from the probe, which has listened
 * since the RunSummary was made.
 */
#include "app/RunSummary.h"

#include "engine/core/GameObject.h"
#include "flow/coins/CoinWallet.h"

namespace App {

namespace {

// The scene's wallet, if it has one.
const Quib::Collectibles::CoinWallet* Wallet(Engine::Runtime& runtime) {
    for (Engine::GameObject* root : runtime.Roots()) {
        if (auto* wallet = root->GetInChildren<Quib::Collectibles::CoinWallet>()) return wallet;
    }
    return nullptr;
}

}  // namespace

nlohmann::json RunSummary::Of() {
    Engine::Runtime& runtime = host_.GetRuntime();
    nlohmann::json summary = {{"frames", host_.FramesRun()},
                              {"seconds", host_.SimulatedSeconds()},
                              {"scene", runtime.ActiveSceneIndex()},
                              {"sceneName", runtime.ActiveSceneName()},
                              {"result", ResultName(probe_.Result())},
                              {"coins", {{"taken", probe_.CoinsTaken()}}}};
    const Quib::Collectibles::CoinWallet* wallet = Wallet(runtime);
    summary["coins"]["total"] = wallet ? wallet->Total() : 0;
    // Stars above 0 serve as the sign of a reached finish, as the probe holds 0 until the finish
    // message.
    if (probe_.Stars() > 0) {
        // Without a wallet the payout is worked out here: 12 coins taken at multiplier 3 give 36.
        summary["finish"] = {{"coinMultiplier", probe_.CoinMultiplier()},
                             {"stars", probe_.Stars()},
                             {"coinsPaid", wallet ? wallet->RunPayout() : probe_.CoinsTaken() * probe_.CoinMultiplier()}};
    }
    if (auto hero = probe_.HeroSummary(); !hero.is_null()) summary["hero"] = std::move(hero);
    return summary;
}

}  // namespace App
