#pragma once
// Plays an animation controller on its object and children (scene type "Animator").
//
// Fields: controller (path of an "AnimatorController" asset), speed (playback speed; 0 freezes).
//
// While enabled it advances in the update phase by the frame's scaled time x speed, and applies
// the sampled pose to the animated transforms, found once by their path relative to this object
// ("" is the object itself): local position, rotation, scale and the active flag. A path with no
// object is reported once and skipped. Parameters are set by name or by id (StringToHash of the
// name, computed once); setters return false for an unknown parameter or one of another kind.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Controller.h"
#include "engine/anim/StringToHash.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/anim/components/AnimatorAssets.h"

namespace Engine {
class TypeRegistry;
class Transform;
}  // namespace Engine

namespace Engine::Anim {

class Animator final : public Component {
public:
    Animator() { TickOn(Tick::Animation); }
    static void Register(TypeRegistry& types);
    static constexpr int StringToHash(std::string_view name) { return Anim::StringToHash(name); }

    bool HasController() const { return static_cast<bool>(controller_); }

    bool SetTrigger(std::string_view name) { return controller_ && controller_->SetTrigger(name); }
    bool SetTrigger(int id) { return controller_ && controller_->SetTrigger(id); }
    bool ResetTrigger(std::string_view name) { return controller_ && controller_->ResetTrigger(name); }
    bool ResetTrigger(int id) { return controller_ && controller_->ResetTrigger(id); }
    bool SetBool(std::string_view name, bool value) { return controller_ && controller_->SetBool(name, value); }
    bool SetBool(int id, bool value) { return controller_ && controller_->SetBool(id, value); }
    bool SetFloat(std::string_view name, float value) { return controller_ && controller_->SetFloat(name, value); }
    bool SetFloat(int id, float value) { return controller_ && controller_->SetFloat(id, value); }
    bool SetInt(std::string_view name, int value) { return controller_ && controller_->SetInt(name, value); }
    bool SetInt(int id, int value) { return controller_ && controller_->SetInt(id, value); }

    bool GetBool(std::string_view name) const { return controller_ && controller_->GetBool(name); }
    bool GetBool(int id) const { return controller_ && controller_->GetBool(id); }
    float GetFloat(std::string_view name) const { return controller_ ? controller_->GetFloat(name) : 0.0f; }
    float GetFloat(int id) const { return controller_ ? controller_->GetFloat(id) : 0.0f; }
    int GetInt(std::string_view name) const { return controller_ ? controller_->GetInt(name) : 0; }
    int GetInt(int id) const { return controller_ ? controller_->GetInt(id) : 0; }

    // Name, id and kind of every parameter (empty without a controller).
    const std::vector<ParameterDef>& Parameters() const;

    float Speed() const { return speed_; }
    void SetSpeed(float speed);

    std::string_view CurrentStateName() const { return controller_ ? controller_->CurrentStateName() : ""; }
    float CurrentClipLength(int layer = 0) const { return controller_ ? controller_->CurrentClipLength(layer) : 0.0f; }
    float NormalizedTime() const { return controller_ ? controller_->NormalizedTime() : 0.0f; }
    // Back to the default state with default parameters.
    void Reset();

    const Controller* GetController() const { return controller_.get(); }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void ApplyPose();

    AssetRef<AnimatorController> asset_;
    float speed_ = 1.0f;

    std::unique_ptr<Controller> controller_;
    std::vector<Ref<Transform>> targets_;  // by the controller's path index
};

}  // namespace Engine::Anim
