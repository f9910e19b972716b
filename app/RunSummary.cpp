/*
 * Combines what is gathered during a run with what is read at its end. The constructor subscribes
 * to the end-of-game and coin messages, whose handlers update the result and the coins taken; Of
 * then adds the host's counters and searches the live scene for the wallet and the hero. The
 * object must therefore exist before the run starts, and Of describes the scene active when it is
 * called.
 */
#include "app/RunSummary.h"

#include "flow/coins/CoinWallet.h"

#include "hero/HeroMover.h"
#include "hero/HeroSettings.h"
#include "hero/HeroStateChanger.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"
#include "stack/HeroStack.h"

namespace App {

namespace {

// The hero's state: root position, speed, slide x, thread count, the finish gates opened and the
// one that ended the run (null when the scene has no hero).
nlohmann::json HeroSummary(Engine::Runtime& runtime) {
    // The first root with a mover supplies the whole summary; later ones are not looked at.
    for (Engine::GameObject* root : runtime.Roots()) {
        auto* mover = root->GetInChildren<Quib::Hero::HeroMover>();
        if (!mover) continue;
        nlohmann::json hero;
        const glm::vec3 p = mover->GetTransform().Position();
        hero["position"] = {p.x, p.y, p.z};
        hero["HeroCurrentSpeed"] = mover->HeroCurrentSpeed();
        // Each optional part adds its key only when found, so a reader must expect `slideX`,
        // `CurrentStackCount` and the gate keys to be absent.
        if (auto* settings = mover->Get<Quib::Hero::HeroSettings>(); settings && settings->SlideModel()) {
            hero["slideX"] = settings->SlideModel()->Position().x;
        }
        if (auto* stack = mover->GetGameObject().GetInChildren<Quib::Hero::HeroStack>()) {
            hero["CurrentStackCount"] = stack->CurrentStackCount();
        }
        if (auto* changer = mover->Get<Quib::Hero::HeroStateChanger>()) {
            hero["finishGatesOpened"] = changer->FinishGatesOpened();
            // No key is written while no gate has ended the run, unlike the count above, which is
            // present whenever the state changer is.
            if (const Engine::Component* gate = changer->LastFinishGate()) hero["finishGate"] = gate->GetGameObject().Name();
        }
        return hero;
    }
    return nullptr;
}

// The player's coin total as the scene's wallet holds it (0 without one).
int CoinTotal(Engine::Runtime& runtime) {
    // The first wallet in root order answers. This total is independent of the coins taken, which
    // are summed from messages.
    for (Engine::GameObject* root : runtime.Roots()) {
        if (auto* wallet = root->GetInChildren<Quib::Collectibles::CoinWallet>()) return wallet->Total();
    }
    return 0;
}

}  // namespace

// First() lets only the first end-of-game message set the result, so a later one cannot turn a win
// into a loss. Coin messages are all added up. Both handlers capture `this`, which is why the
// class cannot be copied.
RunSummary::RunSummary()
    : end_(Zelmaron::MessageExtension::Receive<Zelmaron::Service::Message::EndGameMessage>().First().Subscribe(
          [this](const auto& m) { result_ = m.IsWin() ? "win" : "lose"; })),
      coins_(Zelmaron::MessageExtension::Receive<Quib::Collectibles::Message::AddCoinsMessage>().Subscribe(
          [this](const auto& m) { coinsTaken_ += m.Value; })) {}

nlohmann::json RunSummary::Of(Engine::Host& host) const {
    nlohmann::json summary = {{"frames", host.FramesRun()},
                              {"seconds", host.SimulatedSeconds()},
                              {"scene", host.GetRuntime().ActiveSceneIndex()},
                              {"sceneName", host.GetRuntime().ActiveSceneName()},
                              {"result", result_},
                              {"coins", {{"taken", coinsTaken_}, {"total", CoinTotal(host.GetRuntime())}}}};
    // Without a hero the key is left out rather than written as null.
    if (auto hero = HeroSummary(host.GetRuntime()); !hero.is_null()) summary["hero"] = std::move(hero);
    return summary;
}

}  // namespace App
