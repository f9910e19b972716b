/*
 * Follows a run in two ways. Bus subscriptions made in the constructor store the result, the coins
 * and the finish rewards as their messages arrive, while the hero's values are read from its
 * components at the moment of asking. The hero queries go through Find, which searches the scene
 * and keeps references, so they may be called before there is a hero and then give false, 0, null
 * or an empty string.
 */
#include "app/RunProbe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "hero/HeroMover.h"
#include "hero/HeroSettings.h"
#include "hero/HeroStateChanger.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/ServiceMessages.h"
#include "stack/HeroStack.h"

namespace App {

std::string_view ResultName(RunResult result) {
    switch (result) {
        case RunResult::Win: return "win";
        case RunResult::Lose: return "lose";
        case RunResult::None: break;
    }
    return "none";
}

// First() lets only the first end and finish messages through, while coin messages add up for as
// long as the subscription lasts. The handlers write through this, so the probe has to stay at one
// address. The subscriptions are declared last in the class and are therefore destroyed before the
// other fields.
RunProbe::RunProbe(Engine::Runtime& runtime)
    : runtime_(runtime),
      end_(runtime.Bus().Receive<Zelmaron::Service::Message::EndGameMessage>().First().Subscribe(
          [this](const auto& m) { result_ = m.IsWin() ? RunResult::Win : RunResult::Lose; })),
      coins_(runtime.Bus().Receive<Quib::Collectibles::Message::AddCoinsMessage>().Subscribe(
          [this](const auto& m) { coinsTaken_ += m.Value; })),
      finish_(runtime.Bus().Receive<Quib::Hero::Message::FinishReachedMessage>().First().Subscribe([this](const auto& m) {
          multiplier_ = m.CoinMultiplier();
          stars_ = m.Stars();
      })) {}

bool RunProbe::Find() {
    // The kept references serve while both test true; otherwise the scene is searched again.
    if (changer_ && mover_) return true;
    for (Engine::GameObject* root : runtime_.Roots()) {
        auto* changer = root->GetInChildren<Quib::Hero::HeroStateChanger>();
        if (!changer) continue;
        // The object holding the state changer is taken as the hero. Mover and settings are looked
        // up on that same object, the stack in its children too.
        Engine::GameObject& hero = changer->GetGameObject();
        changer_ = Engine::Ref<Quib::Hero::HeroStateChanger>(changer);
        mover_ = Engine::Ref<Quib::Hero::HeroMover>(hero.Get<Quib::Hero::HeroMover>());
        settings_ = Engine::Ref<Quib::Hero::HeroSettings>(hero.Get<Quib::Hero::HeroSettings>());
        stack_ = Engine::Ref<Quib::Hero::HeroStack>(hero.GetInChildren<Quib::Hero::HeroStack>());
        // Only the mover decides the answer. Settings and stack may be null after a successful
        // Find, so code using them tests them again.
        return mover_.Get() != nullptr;
    }
    return false;
}

bool RunProbe::HasHero() { return Find(); }

Quib::Hero::HeroSettings* RunProbe::Settings() { return Find() ? settings_.Get() : nullptr; }

float RunProbe::HeroZ() { return Find() ? mover_->GetTransform().Position().z : 0.0f; }

float RunProbe::SlideX() {
    if (!Find()) return 0.0f;
    const Quib::Hero::HeroSettings* settings = settings_.Get();
    const Engine::Transform* slide = settings ? settings->SlideModel() : nullptr;
    return slide ? slide->Position().x : mover_->GetTransform().Position().x;
}

int RunProbe::Threads() { return Find() && stack_ ? stack_->CurrentStackCount() : 0; }

int RunProbe::FinishGatesOpened() { return Find() ? changer_->FinishGatesOpened() : 0; }

std::string RunProbe::FinishGate() {
    const Engine::Component* gate = Find() ? changer_->LastFinishGate() : nullptr;
    return gate ? gate->GetGameObject().Name() : std::string();
}

nlohmann::json RunProbe::HeroSummary() {
    // Becomes a JSON null, which RunSummary::Of tests for to leave the hero out.
    if (!Find()) return nullptr;
    nlohmann::json hero;
    const glm::vec3 p = mover_->GetTransform().Position();
    hero["position"] = {p.x, p.y, p.z};
    hero["HeroCurrentSpeed"] = mover_->HeroCurrentSpeed();
    // slideX, CurrentStackCount and finishGate are written only when there is something to read
    // them from, so a reader of the summary must treat them as optional.
    if (const Quib::Hero::HeroSettings* settings = settings_.Get(); settings && settings->SlideModel()) {
        hero["slideX"] = settings->SlideModel()->Position().x;
    }
    if (stack_) hero["CurrentStackCount"] = stack_->CurrentStackCount();
    hero["finishGatesOpened"] = changer_->FinishGatesOpened();
    if (std::string gate = FinishGate(); !gate.empty()) hero["finishGate"] = std::move(gate);
    return hero;
}

}  // namespace App
