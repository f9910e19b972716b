/*
 * Drives scene transforms from an animation controller. OnCreate builds the controller from the
 * loaded asset and resolves each animated path to a target; OnUpdate then advances it by the
 * frame's delta time, and ApplyPose writes the sampled values. The targets run parallel to the
 * controller's path table, so a pose value's path index selects its transform directly. Without a
 * usable asset controller_ stays null and updates do nothing.
 */
#include "engine/anim/components/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"

namespace Engine::Anim {

void Animator::Register(TypeRegistry& types) {
    types.Component<Animator>("Animator").Field("controller", &Animator::asset_).Field("speed", &Animator::speed_);
}

const std::vector<ParameterDef>& Animator::Parameters() const {
    static const std::vector<ParameterDef> none;
    return controller_ ? controller_->Parameters() : none;
}

void Animator::SetSpeed(float speed) {
    // NaN or infinity becomes 0, which freezes playback instead of reaching the controller's
    // clock.
    speed_ = std::isfinite(speed) ? speed : 0.0f;
    if (controller_) controller_->SetPlaybackSpeed(speed_);
}

void Animator::Reset() {
    if (!controller_) return;
    controller_->Reset();
    ApplyPose();
}

void Animator::OnCreate() {
    if (!asset_ || !asset_->controller || asset_->controller->states.empty()) return;
    controller_ = std::make_unique<Controller>(asset_->controller);
    // Hands over the speed stored before the controller existed, passing it through the finite
    // check as well.
    SetSpeed(speed_);
    const auto& paths = controller_->Paths();
    targets_.clear();
    targets_.reserve(paths.size());
    for (const std::string& path : paths) {
        Transform* target = path.empty() ? &GetTransform() : GetTransform().Find(path);
        if (!target) {
            Log::Warningf("Animator on '{}': no object at path '{}' (controller {})", GetGameObject().Name(), path,
                          asset_->Path());
        }
        // A missing object still takes a slot, because skipping it would shift later path indices
        // onto the wrong transforms.
        targets_.emplace_back(target);
    }
    // Applies the starting pose now, without waiting for the first update.
    ApplyPose();
}

void Animator::OnUpdate() {
    if (!controller_) return;
    controller_->Advance(GetRuntime().GetTime().DeltaTime());
    ApplyPose();
}

void Animator::ApplyPose() {
    // Values are written only when they differ, so a frozen pose leaves transform versions alone.
    const auto& pose = controller_->Pose();
    for (std::size_t i = 0; i < pose.size(); ++i) {
        const PoseValue value = pose[i];
        if (value.path >= targets_.size()) continue;
        Transform* t = targets_[value.path].Get();
        if (!t) continue;
        switch (value.property) {
            case TrackProperty::Position:
                if (t->LocalPosition() != value.Vec3()) t->SetLocalPosition(value.Vec3());
                break;
            case TrackProperty::Rotation:
                if (t->LocalRotation() != value.Quat()) t->SetLocalRotation(value.Quat());
                break;
            case TrackProperty::Scale:
                if (t->LocalScale() != value.Vec3()) t->SetLocalScale(value.Vec3());
                break;
            case TrackProperty::Active: t->GetGameObject().SetActive(value.Active()); break;
        }
    }
}

}  // namespace Engine::Anim
