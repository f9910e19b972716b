#include "app/RunSummary.h"

#include "hero/HeroMover.h"
#include "hero/HeroSettings.h"
#include "hero/HeroStateChanger.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"
#include "stack/HeroStack.h"

namespace App {

namespace {

// The hero's state: root position, speed, slide x, thread count, the finish gates opened and the
// one that ended the run (null when the scene has no hero).
nlohmann::json HeroSummary(Engine::Runtime& runtime) {
    for (Engine::GameObject* root : runtime.Roots()) {
        auto* mover = root->GetInChildren<Quib::Hero::HeroMover>();
        if (!mover) continue;
        nlohmann::json hero;
        const glm::vec3 p = mover->GetTransform().Position();
        hero["position"] = {p.x, p.y, p.z};
        hero["HeroCurrentSpeed"] = mover->HeroCurrentSpeed();
        if (auto* settings = mover->Get<Quib::Hero::HeroSettings>(); settings && settings->SlideModel()) {
            hero["slideX"] = settings->SlideModel()->Position().x;
        }
        if (auto* stack = mover->GetGameObject().GetInChildren<Quib::Hero::HeroStack>()) {
            hero["CurrentStackCount"] = stack->CurrentStackCount();
        }
        if (auto* changer = mover->Get<Quib::Hero::HeroStateChanger>()) {
            hero["finishGatesOpened"] = changer->FinishGatesOpened();
            if (const Engine::Component* gate = changer->LastFinishGate()) hero["finishGate"] = gate->GetGameObject().Name();
        }
        return hero;
    }
    return nullptr;
}

}  // namespace

RunSummary::RunSummary()
    : end_(Zelmaron::MessageExtension::Receive<Zelmaron::Service::Message::EndGameMessage>().First().Subscribe(
          [this](const auto& m) { result_ = m.IsWin() ? "win" : "lose"; })) {}

nlohmann::json RunSummary::Of(Engine::Host& host) const {
    nlohmann::json summary = {{"frames", host.FramesRun()},
                              {"seconds", host.SimulatedSeconds()},
                              {"scene", host.GetRuntime().ActiveSceneIndex()},
                              {"sceneName", host.GetRuntime().ActiveSceneName()},
                              {"result", result_}};
    if (auto hero = HeroSummary(host.GetRuntime()); !hero.is_null()) summary["hero"] = std::move(hero);
    return summary;
}

}  // namespace App
