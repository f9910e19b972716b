#pragma once
// The summary of a run that `skein sim` prints (and the web page's hook gives): frames, simulated
// seconds, the active scene, the run's result ("none", "win" or "lose"), the coins taken since the
// start and the player's coin total, and, when the scene has a hero, its state (RunProbe).
#include <nlohmann/json.hpp>

#include "app/RunProbe.h"
#include "engine/host/Host.h"

namespace App {

class RunSummary {
public:
    // Watches the host's run from now on.
    explicit RunSummary(Engine::Host& host) : host_(host), probe_(host.GetRuntime()) {}

    nlohmann::json Of();

private:
    Engine::Host& host_;
    RunProbe probe_;
};

}  // namespace App
