/*
 * Runs a small state machine over a shared, read-only asset and samples the current state's clip
 * into a pose. Setters only store values; they take effect when Advance next tests the
 * transitions. values_ runs parallel to the asset's parameters, so one index serves both the
 * definition and its current value. Each Advance moves time, fires at most one transition and then
 * samples, in that order, so the pose matches the state reported afterwards.
 */
#include "engine/anim/Controller.h"

#include <cmath>
#include <stdexcept>


namespace Engine::Anim {

// The check for a state comes first because the rest of the class indexes states without testing
// for an empty list. Reset then fills the values and samples, so Pose() is usable before the first
// Advance.
Controller::Controller(std::shared_ptr<const ControllerAsset> asset) : asset_(std::move(asset)) {
    if (!asset_ || asset_->states.empty()) throw std::invalid_argument("Controller needs an asset with a state");
    pose_.reserve(asset_->MaxTracks());
    Reset();
}

// The playback speed is not part of the reset and keeps its current value.
void Controller::Reset() {
    values_.clear();
    for (const ParameterDef& def : asset_->parameters) values_.push_back(def.defaultValue);
    Enter(asset_->defaultState);
    Sample();
}

// A parameter of another kind gives -1 just like an unknown one, so callers have a single failure
// case to handle.
int Controller::Index(std::string_view name, ParameterKind kind) const {
    const int index = asset_->FindParameter(name);
    return index >= 0 && asset_->parameters[static_cast<std::size_t>(index)].kind == kind ? index : -1;
}

int Controller::Index(int id, ParameterKind kind) const {
    const int index = asset_->FindParameter(id);
    return index >= 0 && asset_->parameters[static_cast<std::size_t>(index)].kind == kind ? index : -1;
}

namespace {

// Shared tail of the setters: a negative index from Index() means failure, and the value is left
// untouched.
template <typename Apply>
bool Write(int index, std::vector<ParameterValue>& values, Apply apply) {
    if (index < 0) return false;
    apply(values[static_cast<std::size_t>(index)]);
    return true;
}

}  // namespace

bool Controller::SetTrigger(std::string_view name) {
    return Write(Index(name, ParameterKind::Trigger), values_, [](ParameterValue& v) { v.b = true; });
}
bool Controller::SetTrigger(int id) {
    return Write(Index(id, ParameterKind::Trigger), values_, [](ParameterValue& v) { v.b = true; });
}
bool Controller::ResetTrigger(std::string_view name) {
    return Write(Index(name, ParameterKind::Trigger), values_, [](ParameterValue& v) { v.b = false; });
}
bool Controller::ResetTrigger(int id) {
    return Write(Index(id, ParameterKind::Trigger), values_, [](ParameterValue& v) { v.b = false; });
}
bool Controller::SetBool(std::string_view name, bool value) {
    return Write(Index(name, ParameterKind::Bool), values_, [&](ParameterValue& v) { v.b = value; });
}
bool Controller::SetBool(int id, bool value) {
    return Write(Index(id, ParameterKind::Bool), values_, [&](ParameterValue& v) { v.b = value; });
}
bool Controller::SetFloat(std::string_view name, float value) {
    return Write(Index(name, ParameterKind::Float), values_, [&](ParameterValue& v) { v.f = value; });
}
bool Controller::SetFloat(int id, float value) {
    return Write(Index(id, ParameterKind::Float), values_, [&](ParameterValue& v) { v.f = value; });
}
bool Controller::SetInt(std::string_view name, int value) {
    return Write(Index(name, ParameterKind::Int), values_, [&](ParameterValue& v) { v.i = value; });
}
bool Controller::SetInt(int id, int value) {
    return Write(Index(id, ParameterKind::Int), values_, [&](ParameterValue& v) { v.i = value; });
}

bool Controller::GetBool(std::string_view name) const {
    const int index = asset_->FindParameter(name);
    return index >= 0 && GetBool(asset_->parameters[static_cast<std::size_t>(index)].id);
}
// Index() matches one exact kind, so the lookup is done by hand here to accept both bools and
// triggers.
bool Controller::GetBool(int id) const {
    const int index = asset_->FindParameter(id);
    if (index < 0) return false;
    const auto kind = asset_->parameters[static_cast<std::size_t>(index)].kind;
    return (kind == ParameterKind::Bool || kind == ParameterKind::Trigger) && values_[static_cast<std::size_t>(index)].b;
}
float Controller::GetFloat(std::string_view name) const {
    const int index = Index(name, ParameterKind::Float);
    return index < 0 ? 0.0f : values_[static_cast<std::size_t>(index)].f;
}
float Controller::GetFloat(int id) const {
    const int index = Index(id, ParameterKind::Float);
    return index < 0 ? 0.0f : values_[static_cast<std::size_t>(index)].f;
}
int Controller::GetInt(std::string_view name) const {
    const int index = Index(name, ParameterKind::Int);
    return index < 0 ? 0 : values_[static_cast<std::size_t>(index)].i;
}
int Controller::GetInt(int id) const {
    const int index = Index(id, ParameterKind::Int);
    return index < 0 ? 0 : values_[static_cast<std::size_t>(index)].i;
}

std::string_view Controller::CurrentStateName() const { return asset_->states[static_cast<std::size_t>(state_)].name; }

float Controller::CurrentClipLength(int layer) const {
    if (layer != 0) return 0.0f;
    const auto& clip = asset_->states[static_cast<std::size_t>(state_)].clip;
    return clip ? clip->length : 0.0f;
}

float Controller::NormalizedTime() const {
    const float length = CurrentClipLength();
    return length > 0.0f ? time_ / length : time_;
}

// Only reads the parameter, so testing a trigger does not consume it. Ints are converted to float
// because a condition carries a single float threshold.
bool Controller::Holds(const Condition& c) const {
    const ParameterValue& v = values_[static_cast<std::size_t>(c.parameter)];
    const ParameterKind kind = asset_->parameters[static_cast<std::size_t>(c.parameter)].kind;
    const float number = kind == ParameterKind::Int ? static_cast<float>(v.i) : v.f;
    switch (c.mode) {
        case ConditionMode::If: return v.b;
        case ConditionMode::IfNot: return !v.b;
        case ConditionMode::Greater: return number > c.threshold;
        case ConditionMode::Less: return number < c.threshold;
        case ConditionMode::Equals: return number == c.threshold;
        case ConditionMode::NotEqual: return number != c.threshold;
    }
    return false;
}

void Controller::Enter(int state) {
    state_ = state;
    time_ = 0.0f;
}

void Controller::Advance(float dt) {
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    const StateDef& current = asset_->states[static_cast<std::size_t>(state_)];
    time_ += dt * speed_ * current.speed;
    // A negative speed can rewind only to the start of the state: at 0.1 s, a step of -0.2 s ends
    // at 0, not at -0.1.
    if (!std::isfinite(time_) || time_ < 0.0f) time_ = 0.0f;

    // The list order is the priority. ControllerAsset::Finalize puts any-state transitions first,
    // so they win over those of the current state.
    for (const TransitionDef& t : asset_->transitions) {
        if (t.from == TransitionDef::kAnyState) {
            if (t.to == state_ && !t.canTransitionToSelf) continue;
        } else if (t.from != state_) {
            continue;
        }
        // The time is not wrapped, so in a looping state an exitTime of 2 waits for two full
        // passes, and one of 0.75 stays satisfied after the first pass.
        if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
        bool holds = true;
        for (const Condition& c : t.conditions) {
            if (!Holds(c)) {
                holds = false;
                break;
            }
        }
        if (!holds) continue;
        // Triggers are cleared only once all conditions hold. Clearing them during the test would
        // lose a trigger whose companion condition is still false.
        for (const Condition& c : t.conditions) {
            if (asset_->parameters[static_cast<std::size_t>(c.parameter)].kind == ParameterKind::Trigger) {
                values_[static_cast<std::size_t>(c.parameter)].b = false;
            }
        }
        // Time left over from the old state is dropped. The loop must stop here because state_ has
        // changed, and later entries would be matched against the new state.
        Enter(t.to);
        break;
    }
    Sample();
}

void Controller::Sample() {
    const StateDef& state = asset_->states[static_cast<std::size_t>(state_)];
    if (!state.clip) {
        pose_.clear();
        return;
    }
    const Clip& clip = *state.clip;
    float t = time_;
    // At 5 s in a clip of length 2, a looping state samples at 1 and any other holds at 2. A zero
    // length samples at 0, as fmod by zero would give NaN.
    if (clip.length > 0.0f) t = state.loop ? std::fmod(t, clip.length) : std::min(t, clip.length);
    else t = 0.0f;
    pose_.resize(clip.tracks.size());
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const Track& track = clip.tracks[i];
        // track.path indexes the clip's own list, while trackPaths holds the matching index into
        // the asset-wide list that Paths() returns.
        pose_[i] = {state.trackPaths[i], track.property, Clip::Sample(track, t)};
    }
}

}  // namespace Engine::Anim
