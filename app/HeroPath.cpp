/*
 * Samples the hero's position over a run: the constructor insists on a hero with a slide model and
 * takes the first point, and each later Record adds one more.
 */
#include "app/HeroPath.h"

#include <stdexcept>

#include "engine/core/Runtime.h"
#include "hero/HeroSettings.h"

namespace App {

HeroPathRecorder::HeroPathRecorder(Engine::Runtime& runtime, std::size_t expectedFrames) : probe_(runtime) {
    const Quib::Hero::HeroSettings* settings = probe_.Settings();
    if (!settings || !settings->SlideModel()) {
        throw std::runtime_error("scene '" + runtime.ActiveSceneName() + "' has no hero with a slide model");
    }
    root_ = Engine::Ref<Engine::Transform>(&settings->GetTransform());
    slide_ = Engine::Ref<Engine::Transform>(settings->SlideModel());
    path_.points.reserve(expectedFrames);
    Record();
}

void HeroPathRecorder::Record() {
    path_.result = std::string(ResultName(probe_.Result()));
    const Engine::Transform* root = root_.Get();
    const Engine::Transform* slide = slide_.Get();
    // The result above is refreshed even once the hero is gone; only the point is left out.
    if (!root || !slide) return;
    path_.points.push_back({slide->Position().x, root->Position().z});
}

}  // namespace App
