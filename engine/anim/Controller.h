#pragma once
// One running instance of a ControllerAsset: parameter values, the current state and its time,
// and the pose of the current frame.
//
// Advance(dt): the state's time moves by dt x playback speed x state speed, then the first
// transition that holds fires (one per advance; triggers it tests are consumed, and only by
// the transition that fires), then the current clip is sampled into Pose(). The pose buffer
// is sized once, so advancing allocates nothing. The wrapper resolves Paths() to child
// transforms once and applies the pose to them. There is a single layer (0).
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/anim/ControllerAsset.h"
#include "engine/anim/Pose.h"

namespace Engine::Anim {

class Controller {
public:
    explicit Controller(std::shared_ptr<const ControllerAsset> asset);

    const ControllerAsset& Asset() const { return *asset_; }
    const std::vector<ParameterDef>& Parameters() const { return asset_->parameters; }
    const std::vector<std::string>& Paths() const { return asset_->paths; }

    // Setters return false (and change nothing) for an unknown name or id or another kind.
    bool SetTrigger(std::string_view name);
    bool SetTrigger(int id);
    bool ResetTrigger(std::string_view name);
    bool ResetTrigger(int id);
    bool SetBool(std::string_view name, bool value);
    bool SetBool(int id, bool value);
    bool SetFloat(std::string_view name, float value);
    bool SetFloat(int id, float value);
    bool SetInt(std::string_view name, int value);
    bool SetInt(int id, int value);

    // Getters return false / 0 for an unknown parameter. GetBool also reads triggers.
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    int GetInt(std::string_view name) const;
    int GetInt(int id) const;

    float PlaybackSpeed() const { return speed_; }
    void SetPlaybackSpeed(float speed) { speed_ = speed; }  // 0 freezes the pose

    int CurrentState() const { return state_; }
    std::string_view CurrentStateName() const;
    float CurrentClipLength(int layer = 0) const;  // seconds; 0 without a clip or layer
    float StateTime() const { return time_; }
    // Time in the state over the clip length, not wrapped (1.5 = halfway through the second
    // loop). A state without a clip counts as one second long.
    float NormalizedTime() const;

    void Advance(float dt);
    const std::vector<PoseValue>& Pose() const { return pose_; }

    // Back to the default state at time 0 with default parameter values.
    void Reset();

private:
    int Index(std::string_view name, ParameterKind kind) const;
    int Index(int id, ParameterKind kind) const;
    bool Holds(const Condition& condition) const;
    void Enter(int state);
    void Sample();

    std::shared_ptr<const ControllerAsset> asset_;
    std::vector<ParameterValue> values_;
    std::vector<PoseValue> pose_;
    int state_ = 0;
    float time_ = 0.0f;
    float speed_ = 1.0f;
};

}  // namespace Engine::Anim
