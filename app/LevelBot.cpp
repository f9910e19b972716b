#include "app/LevelBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "app/ComponentsIn.h"
#include "app/GameTypes.h"
#include "app/PreviewDataDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/Host.h"
#include "hero/HeroMover.h"
#include "hero/HeroSettings.h"
#include "hero/HeroStateChanger.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"
#include "stack/HeroStack.h"
#include "track/CollectibleThread.h"
#include "track/Coin.h"
#include "track/RopeZoneEndPointPositionChanger.h"
#include "track/SimpleObstacle.h"
#include "track/StackChangingGates.h"

namespace App {

namespace {

using Engine::Input::InputEvent;

constexpr double kDt = 1.0 / 60.0;
constexpr int kTapFrame = 60;       // the tap that starts the run, as the shipped tapes do
constexpr int kSteerFrom = 90;      // steering is installed 0.3 s after the tap
constexpr float kPointerY = 700.0f;
constexpr float kMaxStepPixels = 20.0f;
constexpr float kChoiceLead = 6.0f;  // a lane is taken this far before its choice point
constexpr float kClusterGap = 4.0f;  // choice points closer than this are one choice

struct Hero {
    Quib::Hero::HeroMover* mover = nullptr;
    Quib::Hero::HeroSettings* settings = nullptr;
    Quib::Hero::HeroStack* stack = nullptr;
    Quib::Hero::HeroStateChanger* changer = nullptr;
};

Hero FindHero(Engine::Runtime& runtime) {
    for (Engine::GameObject* root : runtime.Roots()) {
        if (auto* changer = root->GetInChildren<Quib::Hero::HeroStateChanger>()) {
            Engine::GameObject& object = changer->GetGameObject();
            return {object.Get<Quib::Hero::HeroMover>(), object.Get<Quib::Hero::HeroSettings>(),
                    object.GetInChildren<Quib::Hero::HeroStack>(), changer};
        }
    }
    return {};
}

template <class T>
void ZsOf(Engine::Runtime& runtime, std::vector<float>& zs) {
    for (T* found : ComponentsIn<T>(runtime.Roots(), false)) zs.push_back(found->GetTransform().Position().z);
}

std::vector<float> ChoicePoints(Engine::Runtime& runtime) {
    std::vector<float> zs;
    ZsOf<Quib::Interactive::StackChangingGates>(runtime, zs);
    ZsOf<Quib::Interactive::SimpleObstacle>(runtime, zs);
    ZsOf<Quib::Collectibles::CollectibleThread>(runtime, zs);
    ZsOf<Quib::Collectibles::Coin>(runtime, zs);
    ZsOf<Quib::Interactive::RopeZoneEndPointPositionChanger>(runtime, zs);
    std::sort(zs.begin(), zs.end());
    std::vector<float> points;
    for (float z : zs) {
        if (z <= 0.0f) continue;
        if (points.empty() || z - points.back() > kClusterGap) points.push_back(z);
    }
    return points;
}

// One simulated run: the tap, then the lane of each choice point in turn, steered frame by frame
// with the pointer held down; it stops once the hero reaches `stopZ` or the run ends.
class Simulation {
public:
    Simulation(const BotOptions& options, const std::vector<float>& points)
        : options_(options), points_(points), dataDir_("") {
        Engine::HostOptions host;
        host.assetsRoot = options.assets;
        host.dataDir = dataDir_.Path();
        host.startScene = options.scene;
        host_ = std::make_unique<Engine::Host>(host, GameTypes());
        end_ = Zelmaron::MessageExtension::Receive<Zelmaron::Service::Message::EndGameMessage>().First().Subscribe(
            [this](const auto& m) { result_ = m.IsWin() ? "win" : "lose"; });
        host_->Step(kDt);  // frame 0 loads the scene
        hero_ = FindHero(host_->GetRuntime());
        if (!hero_.mover || !hero_.settings || !hero_.stack || !hero_.changer) {
            throw std::runtime_error("scene " + std::to_string(options.scene) + " has no hero to play");
        }
    }

    Engine::Runtime& Runtime() { return host_->GetRuntime(); }

    // Runs with `lanes` (one per choice point, the last one held to the end) until the hero is
    // at `stopZ`; returns what happened.
    BotRun Run(const std::vector<int>& lanes, float stopZ) {
        BotRun run;
        run.lanes = lanes;
        const int maxFrames = static_cast<int>(options_.maxSeconds / kDt);
        for (int frame = 1; frame < maxFrames; ++frame) {
            std::vector<InputEvent> events;
            Steer(frame, lanes, events);
            for (const InputEvent& e : events) run.tape.events.push_back({Engine::Input::TapeEvent::Trigger::Frame, frame, 0, e});
            host_->Step(kDt, events);
            if (result_ != "none" || Z() >= stopZ) break;
        }
        // A won run ends with the finish view; a few more frames change nothing the score reads.
        run.result = result_;
        run.z = Z();
        run.threads = hero_.stack ? hero_.stack->CurrentStackCount() : 0;
        run.finishGatesOpened = hero_.changer ? hero_.changer->FinishGatesOpened() : 0;
        if (hero_.changer && hero_.changer->LastFinishGate()) run.finishGate = hero_.changer->LastFinishGate()->GetGameObject().Name();
        return run;
    }

private:
    float Z() const { return hero_.mover ? hero_.mover->GetTransform().Position().z : 0.0f; }

    void Steer(int frame, const std::vector<int>& lanes, std::vector<InputEvent>& events) {
        if (frame == kTapFrame) events.push_back({InputEvent::Kind::PointerDown, {270.0f, kPointerY}, 0});
        if (frame == kTapFrame + 3) events.push_back({InputEvent::Kind::PointerUp, {270.0f, kPointerY}, 0});
        if (frame < kSteerFrom || lanes.empty() || result_ != "none") return;
        if (!down_) {
            pointerX_ = 270.0f;
            down_ = true;
            events.push_back({InputEvent::Kind::PointerDown, {pointerX_, kPointerY}, 0});
            return;
        }
        std::size_t choice = 0;
        while (choice + 1 < lanes.size() && choice + 1 < points_.size() && Z() >= points_[choice + 1] - kChoiceLead) ++choice;
        const float target = options_.lanes[static_cast<std::size_t>(lanes[choice])];
        const Engine::Transform* slide = hero_.settings->SlideModel();
        const float x = slide ? slide->Position().x : 0.0f;
        const float worldPerPixel = hero_.settings->SlideSpeed() * static_cast<float>(kDt);
        if (std::abs(target - x) < 0.02f || worldPerPixel <= 0.0f) return;
        const float step = std::clamp((target - x) / worldPerPixel, -kMaxStepPixels, kMaxStepPixels);
        const float next = std::round((pointerX_ + step) * 100.0f) / 100.0f;
        if (next < 20.0f || next > 520.0f) {
            events.push_back({InputEvent::Kind::PointerUp, {pointerX_, kPointerY}, 0});
            down_ = false;  // pressed again at the middle next frame
            return;
        }
        pointerX_ = next;
        events.push_back({InputEvent::Kind::PointerMove, {pointerX_, kPointerY}, 0});
    }

    const BotOptions& options_;
    const std::vector<float>& points_;
    PreviewDataDir dataDir_;
    std::unique_ptr<Engine::Host> host_;
    Engine::Rx::Subscription end_;
    Hero hero_;
    std::string result_ = "none";
    bool down_ = false;
    float pointerX_ = 270.0f;
};

double Score(BotGoal goal, const BotRun& run, bool finished) {
    if (goal == BotGoal::Lose) {
        if (run.result == "lose") return 1e6 - run.z;
        if (run.result == "win") return -1e6;
        return -(run.threads == 0 ? 50.0 : run.threads) + run.z * 1e-3;
    }
    if (run.result == "lose") return -1e6 + run.z;
    if (!finished) return run.threads + run.z * 1e-3;
    if (run.result == "win") return 1e6 + run.finishGatesOpened * 1e3 + run.threads;
    return run.z;
}

}  // namespace

BotReport PlayLevel(const BotOptions& options) {
    if (options.lanes.empty() || options.beam < 1) throw std::invalid_argument("the bot needs lanes and a beam of at least 1");
    BotReport report;
    {
        std::vector<float> none;
        Simulation probe(options, none);
        report.choicePoints = ChoicePoints(probe.Runtime());
    }
    const auto& points = report.choicePoints;
    const int laneCount = static_cast<int>(options.lanes.size());
    std::vector<std::vector<int>> beam{{}};
    const std::size_t choices = std::max<std::size_t>(points.size(), 1);
    for (std::size_t k = 0; k < choices; ++k) {
        const bool last = k + 1 == choices;
        const float stopZ = last ? std::numeric_limits<float>::max() : points[k + 1] - kChoiceLead;
        std::vector<BotRun> scored;
        for (const auto& prefix : beam) {
            for (int lane = 0; lane < laneCount; ++lane) {
                std::vector<int> lanes = prefix;
                lanes.push_back(lane);
                Simulation sim(options, points);
                BotRun run = sim.Run(lanes, stopZ);
                ++report.runsSimulated;
                run.score = Score(options.goal, run, last || run.result != "none");
                scored.push_back(std::move(run));
            }
        }
        std::stable_sort(scored.begin(), scored.end(), [](const BotRun& a, const BotRun& b) { return a.score > b.score; });
        if (scored.front().score > report.bestTried.score || report.bestTried.lanes.empty()) report.bestTried = scored.front();
        beam.clear();
        const char* wanted = options.goal == BotGoal::Win ? "win" : "lose";
        for (const BotRun& run : scored) {
            if (run.result == wanted && (!report.best || run.score > report.best->score)) report.best = run;
            // A run that ended is not extended: later choices change nothing in it.
            if (run.result == "none" && static_cast<int>(beam.size()) < options.beam) beam.push_back(run.lanes);
        }
        if (beam.empty()) break;
    }
    return report;
}

}  // namespace App
