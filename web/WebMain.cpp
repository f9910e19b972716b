// The game on a web page (scripts/web.sh builds it): the boot scene in the page's canvas, the
// store in /data (kept in the page's storage by glue/storage.js), a short vibration when a run is
// lost, and the hooks the page and its test call (shell/page.js wraps them as window.skein).
#include <exception>
#include <memory>
#include <random>
#include <string>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "app/GameTypes.h"
#include "app/RunSummary.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/web/BrowserPlay.h"
#include "engine/rx/Subscription.h"
#include "engine/window/Haptics.h"
#include "kit/bus/ServiceMessages.h"

namespace {

constexpr int kLostRunPulseMs = 80;

struct Game {
    std::unique_ptr<Engine::BrowserPlay> play;
    std::unique_ptr<App::RunSummary> summary;
    Engine::Rx::Subscription haptics;
    std::string text;  // what the last hook returned
};

Game* game = nullptr;

void ReportToPage(const char* error) {
    EM_ASM({ if (Module.onGameError) Module.onGameError(UTF8ToString($0)); }, error);
}

}  // namespace

extern "C" {

// The summary `skein sim` prints, as JSON text; "null" before the game has started.
EMSCRIPTEN_KEEPALIVE const char* skein_summary() {
    if (!game || !game->play) return "null";
    game->text = game->summary->Of().dump();
    return game->text.c_str();
}

// The integer the store holds under `key`, as JSON text ("null" when it holds none).
EMSCRIPTEN_KEEPALIVE const char* skein_stored(const char* key) {
    if (!game || !game->play) return "null";
    const auto value = game->play->GetHost().GetStore().GetInt(key);
    game->text = value ? std::to_string(*value) : "null";
    return game->text.c_str();
}

// A clean end, as closing `skein play`: no more frames, the store saved.
EMSCRIPTEN_KEEPALIVE void skein_finish() {
    if (game && game->play) game->play->Finish();
}

}  // extern "C"

int main() {
    try {
        auto& types = App::GameTypes();
        Engine::PlayOptions options;
        options.host.assetsRoot = "/assets";
        options.host.dataDir = "/data";
        options.host.particleSeed = std::random_device{}();  // each play its own particles, as `skein play`
        game = new Game;
        game->play = std::make_unique<Engine::BrowserPlay>(options, types);
        Engine::Runtime& runtime = game->play->GetHost().GetRuntime();
        game->summary = std::make_unique<App::RunSummary>(game->play->GetHost());
        // Until obstacles report their hits, a lost run is the hit the player feels.
        game->haptics = runtime.Bus().Receive<Zelmaron::Service::Message::EndGameMessage>().Subscribe([](const auto& m) {
            if (!m.IsWin()) Engine::Haptics::Pulse(kLostRunPulseMs);
        });
        game->play->Start();
    } catch (const std::exception& e) {
        ReportToPage(e.what());
        return 2;
    }
    return 0;
}
