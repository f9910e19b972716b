#pragma once
// Frame time as the game reads it: scaled and unscaled frame time, time scale, fixed step and the
// frame count. The runtime advances it; the game may set the time scale and the fixed step, and
// pause it: while paused scaled time stands still whatever the time scale, which is kept.
namespace Engine {

class Time {
public:
    // The window host clamps real frame times to this; scripted runs use their frame time as given.
    static constexpr float MaximumDeltaTime = 0.1f;

    float DeltaTime() const { return deltaTime_; }            // scaled
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step > 1e-5f ? step : 1e-5f; }
    int FrameCount() const { return frameCount_; }             // 0 during the first frame
    double SinceStart() const { return time_; }                // scaled seconds
    double UnscaledSinceStart() const { return unscaledTime_; }

    // Runtime: begins a frame of `realDeltaTime` seconds.
    void BeginFrame(double realDeltaTime) {
        if (started_) ++frameCount_;
        started_ = true;
        float dt = static_cast<float>(realDeltaTime);
        if (!(dt > 0.0f)) dt = 0.0f;
        unscaledDeltaTime_ = dt;
        deltaTime_ = paused_ ? 0.0f : dt * timeScale_;
        unscaledTime_ += dt;
        time_ += deltaTime_;
    }
    void Reset() { *this = Time(); }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    bool paused_ = false;
    float fixedDeltaTime_ = 0.02f;
    int frameCount_ = 0;
    bool started_ = false;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
};

}  // namespace Engine
