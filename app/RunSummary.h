#pragma once
// The summary of a run that `skein sim` prints (and the web page's hook gives): frames, simulated
// seconds, the active scene, the run's result ("none", "win" or "lose", from the end-of-game
// message), the coins taken since the start and the player's coin total, and, when the scene has a
// hero, its position, speed, slide x and thread count.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/host/Host.h"
#include "engine/rx/Subscription.h"

namespace App {

class RunSummary {
public:
    // Watches for the end of the run from now on.
    RunSummary();
    RunSummary(const RunSummary&) = delete;
    RunSummary& operator=(const RunSummary&) = delete;

    nlohmann::json Of(Engine::Host& host) const;

private:
    std::string result_ = "none";
    int coinsTaken_ = 0;
    Engine::Rx::Subscription end_;
    Engine::Rx::Subscription coins_;
};

}  // namespace App
