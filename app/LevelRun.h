#pragma once
// One simulated run of a level, steered by a script: the player's tap a moment after the level
// comes up, then, once drags steer the hero, the pointer held down and moved frame by frame
// toward the slide x the script asks for. The run is deterministic: the same script gives the
// same run, on any thread (each run has its own runtime and store). For the level tools — the
// bot's search and the survey.
#include <filesystem>
#include <functional>
#include <memory>

#include "app/PreviewDataDir.h"
#include "app/RunProbe.h"
#include "engine/host/Host.h"
#include "engine/input/Tape.h"

namespace App {

// Where the hero should be steered to: a slide x, or nothing to leave the steering as it is.
struct SteeringTarget {
    bool steer = false;
    float x = 0.0f;
};

struct LevelRunOptions {
    std::filesystem::path assets;
    int scene = 1;
    double tapSeconds = 1.0;    // after the level came up, as the shipped tapes tap
    double maxSeconds = 90.0;   // of simulated time
    bool recordTape = true;
};

class LevelRun {
public:
    // The frame time of every run.
    static constexpr double kDt = 1.0 / 60.0;
    // Given the seconds since the tap and the hero's z.
    using Script = std::function<SteeringTarget(double sinceTap, float z)>;

    // Loads the level (its first frame). Throws std::runtime_error when it has no hero to play.
    explicit LevelRun(const LevelRunOptions& options);
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    Engine::Runtime& Runtime() { return host_->GetRuntime(); }
    RunProbe& Probe() { return *probe_; }
    // The steering and the frames run so far, as a tape `skein sim --input` replays.
    const Engine::Input::Tape& Tape() const { return tape_; }

    // Runs until the run ends, the hero reaches `stopZ` or the time is up; `afterFrame` (may be
    // empty) is called after each frame.
    void RunUntil(const Script& script, float stopZ, const std::function<void()>& afterFrame = {});

private:
    void Steer(const Script& script, std::vector<Engine::Input::InputEvent>& events);

    LevelRunOptions options_;
    PreviewDataDir dataDir_;
    std::unique_ptr<Engine::Host> host_;
    std::unique_ptr<RunProbe> probe_;
    Engine::Input::Tape tape_;
    int frame_ = 0;
    int tapFrame_ = 0;
    int steerFrame_ = 0;       // the first frame drags steer
    float pointerY_ = 0.0f;    // window pixels
    float windowWidth_ = 0.0f;
    float pointerX_ = 0.0f;
    bool down_ = false;
};

}  // namespace App
