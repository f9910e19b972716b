// The game on a web page (scripts/web.sh builds it): the boot scene (or `--scene N`, from the
// page's address) in the page's canvas, the store in /data (kept in the page's storage by
// glue/storage.js) and saved at the end of every run, short vibrations on gates, hits, the
// perfect and a lost run (none while the sound is muted), and the hooks the page and its test
// call (shell/page.js wraps them as window.skein).
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <random>
#include <string>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "app/GameTypes.h"
#include "app/RunSummary.h"
#include "engine/audio/components/SoundSystem.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/web/BrowserPlay.h"
#include "engine/rx/SubscriptionBag.h"
#include "engine/window/Haptics.h"
#include "kit/bus/HudMessages.h"
#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/ServiceMessages.h"

namespace {

constexpr int kGatePulseMs = 15;
constexpr int kHitPulseMs = 40;
constexpr int kPerfectPulseMs = 25;
constexpr int kLostRunPulseMs = 80;

struct Game {
    std::unique_ptr<Engine::BrowserPlay> play;
    std::unique_ptr<App::RunSummary> summary;
    Engine::Rx::SubscriptionBag feedback;
    std::string text;  // what the last hook returned
};

Game* game = nullptr;

void ReportToPage(const char* error) {
    EM_ASM({ if (Module.onGameError) Module.onGameError(UTF8ToString($0)); }, error);
}

// A pulse unless the player muted the game.
void Pulse(int milliseconds) {
    if (!game || !game->play) return;
    if (!game->play->GetHost().GetRuntime().GetSystem<Engine::Audio::SoundSystem>().Muted()) {
        Engine::Haptics::Pulse(milliseconds);
    }
}

template <class M, class F>
void On(F&& f) {
    game->feedback.Add(game->play->GetHost().GetRuntime().Bus().Receive<M>().Subscribe(std::forward<F>(f)));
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

// The store written to the page's storage now (the page is going away).
EMSCRIPTEN_KEEPALIVE void skein_save() {
    if (game && game->play) game->play->Save();
}

// `seconds` of game frames at once, undrawn (the test plays a level to its end).
EMSCRIPTEN_KEEPALIVE void skein_fast_forward(double seconds) {
    if (game && game->play) game->play->FastForward(seconds);
}

// A clean end, as closing `skein play`: no more frames, the store saved.
EMSCRIPTEN_KEEPALIVE void skein_finish() {
    if (game && game->play) game->play->Finish();
}

}  // extern "C"

int main(int argc, char** argv) {
    try {
        auto& types = App::GameTypes();
        Engine::PlayOptions options;
        options.host.assetsRoot = "/assets";
        options.host.dataDir = "/data";
        options.host.particleSeed = std::random_device{}();  // each play its own particles, as `skein play`
        if (argc == 3 && std::strcmp(argv[1], "--scene") == 0) options.host.startScene = std::atoi(argv[2]);
        game = new Game;
        game->play = std::make_unique<Engine::BrowserPlay>(options, types);
        game->summary = std::make_unique<App::RunSummary>(game->play->GetHost());
        using namespace Quib::Interactive::Message;
        On<GateEnteredMessage>([](const auto&) { Pulse(kGatePulseMs); });
        On<ObstacleHitMessage>([](const auto&) { Pulse(kHitPulseMs); });
        On<Quib::HUD::Message::PerfectTextDisplayMessage>([](const auto&) { Pulse(kPerfectPulseMs); });
        On<Zelmaron::Service::Message::EndGameMessage>([](const auto& m) {
            if (!m.IsWin()) Pulse(kLostRunPulseMs);
            // The coins of the run are kept before the player can close the page.
            game->play->Save();
        });
        game->play->Start();
    } catch (const std::exception& e) {
        ReportToPage(e.what());
        return 2;
    }
    return 0;
}
