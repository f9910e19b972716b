/*
 * Finds the hero once by walking the scene roots, then samples its transforms into the path, the
 * first point being taken in the constructor. The end-of-run subscription writes the result
 * through `this`, so the recorder has to stay at one address while subscribed.
 */
#include "app/HeroPath.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "hero/HeroSettings.h"
#include "hero/HeroStateChanger.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"

namespace App {

HeroPathRecorder::HeroPathRecorder(Engine::Runtime& runtime, std::size_t expectedFrames) {
    for (Engine::GameObject* root : runtime.Roots()) {
        const auto* changer = root->GetInChildren<Quib::Hero::HeroStateChanger>();
        const auto* settings = changer ? changer->GetGameObject().Get<Quib::Hero::HeroSettings>() : nullptr;
        // Both transforms come from one hero, and the search stops at the first that has a slide
        // model.
        if (settings && settings->SlideModel()) {
            root_ = Engine::Ref<Engine::Transform>(&settings->GetTransform());
            slide_ = Engine::Ref<Engine::Transform>(settings->SlideModel());
            break;
        }
    }
    if (!root_.Get()) throw std::runtime_error("scene '" + runtime.ActiveSceneName() + "' has no hero with a slide model");
    path_.points.reserve(expectedFrames);
    end_ = Zelmaron::MessageExtension::Receive<Zelmaron::Service::Message::EndGameMessage>().First().Subscribe(
        [this](const auto& m) { path_.result = m.IsWin() ? "win" : "lose"; });
    Record();
}

void HeroPathRecorder::Record() {
    const Engine::Transform* root = root_.Get();
    const Engine::Transform* slide = slide_.Get();
    // When either object is gone the path simply stops growing.
    if (!root || !slide) return;
    path_.points.push_back({slide->Position().x, root->Position().z});
}

}  // namespace App
