#include "app/LevelRun.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "app/GameTypes.h"
#include "engine/ui/components/Screen.h"
#include "hero/HeroSettings.h"
#include "hero/HeroStateChanger.h"

namespace App {

namespace {
using Engine::Input::InputEvent;

constexpr float kMaxStepPixels = 20.0f;  // a drag per frame, as a finger moves
constexpr float kEdgePixels = 20.0f;     // the finger lifts this close to the window's edge
constexpr float kCloseEnough = 0.02f;    // world units from the target slide x
}  // namespace

LevelRun::LevelRun(const LevelRunOptions& options) : options_(options), dataDir_("") {
    Engine::HostOptions host;
    host.assetsRoot = options.assets;
    host.dataDir = dataDir_.Path();
    host.startScene = options.scene;
    host_ = std::make_unique<Engine::Host>(host, GameTypes());
    probe_ = std::make_unique<RunProbe>(host_->GetRuntime());
    host_->Step(kDt);  // frame 0 loads the scene
    frame_ = 1;
    if (!probe_->HasHero()) throw std::runtime_error("scene " + std::to_string(options.scene) + " has no hero to play");
    const glm::ivec2 window = Runtime().GetSystem<Engine::Ui::Screen>().WindowSize();
    windowWidth_ = static_cast<float>(window.x);
    // About three quarters down the window, where a thumb rests.
    pointerY_ = std::round(static_cast<float>(window.y) * 0.729f);
    pointerX_ = windowWidth_ * 0.5f;
    tapFrame_ = static_cast<int>(std::lround(options.tapSeconds / kDt));
    // The run-up's wait ends in the update of the frame after it elapsed, after the slider has
    // moved; drags count from the frame after that.
    steerFrame_ = tapFrame_ + static_cast<int>(std::ceil(Quib::Hero::HeroStateChanger::SteeringDelay / kDt)) + 2;
}

void LevelRun::RunUntil(const Script& script, float stopZ, const std::function<void()>& afterFrame) {
    const int maxFrames = static_cast<int>(options_.maxSeconds / kDt);
    std::vector<InputEvent> events;
    while (frame_ < maxFrames && !probe_->Ended() && probe_->HeroZ() < stopZ) {
        events.clear();
        Steer(script, events);
        if (options_.recordTape) {
            for (const InputEvent& e : events) tape_.events.push_back({Engine::Input::TapeEvent::Trigger::Frame, frame_, 0, e});
        }
        host_->Step(kDt, events);
        ++frame_;
        if (afterFrame) afterFrame();
    }
}

void LevelRun::Steer(const Script& script, std::vector<InputEvent>& events) {
    const float middle = windowWidth_ * 0.5f;
    if (frame_ == tapFrame_) events.push_back({InputEvent::Kind::PointerDown, {middle, pointerY_}, 0});
    if (frame_ == tapFrame_ + 3) events.push_back({InputEvent::Kind::PointerUp, {middle, pointerY_}, 0});
    if (frame_ < steerFrame_ || probe_->Ended()) return;
    const SteeringTarget target = script(static_cast<double>(frame_ - tapFrame_) * kDt, probe_->HeroZ());
    if (!target.steer) return;
    if (!down_) {
        pointerX_ = middle;
        down_ = true;
        events.push_back({InputEvent::Kind::PointerDown, {pointerX_, pointerY_}, 0});
        return;
    }
    const Quib::Hero::HeroSettings* settings = probe_->Settings();
    const float worldPerPixel = settings ? settings->SlideSpeed() * static_cast<float>(kDt) : 0.0f;
    const float x = probe_->SlideX();
    if (std::abs(target.x - x) < kCloseEnough || worldPerPixel <= 0.0f) return;
    const float step = std::clamp((target.x - x) / worldPerPixel, -kMaxStepPixels, kMaxStepPixels);
    const float next = std::round((pointerX_ + step) * 100.0f) / 100.0f;
    if (next < kEdgePixels || next > windowWidth_ - kEdgePixels) {
        events.push_back({InputEvent::Kind::PointerUp, {pointerX_, pointerY_}, 0});
        down_ = false;  // pressed again at the middle next frame
        return;
    }
    pointerX_ = next;
    events.push_back({InputEvent::Kind::PointerMove, {pointerX_, pointerY_}, 0});
}

}  // namespace App
