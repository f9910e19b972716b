#pragma once
// The runtime's tween system: the tweens plus what ties each one to the scene, the transform it
// moves and the objects whose destruction stops it. Advanced in the frame's update after the
// waits, with scaled time. Game code reaches it through Tweens::Tween.
//
// Every tween gets a binding slot; the tween system's callbacks carry only the slot number, so
// starting a tween allocates nothing once enough slots exist (beyond what the caller's own
// callbacks need). Slots never move (a callback may start tweens while it runs) and those of
// ended tweens are recycled once per frame, at a cost in proportion to the tweens that ran.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/System.h"
#include "engine/memory/Function.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {
class Transform;
}

namespace Engine::Tweens {

// What a transform tween writes to.
enum class TransformChannel : std::uint8_t { Position, LocalPosition, LocalScale, Rotation, LocalRotation };

// A started tween: the tween system's handle and the binding slot.
struct DrivenTween {
    TweenHandle handle;
    std::uint32_t slot = 0;
};

class TweenDriver final : public System {
public:
    static constexpr SystemSlot Slot = SystemSlot::Tweens;

    explicit TweenDriver(Runtime& runtime, std::size_t reserve = 128);
    TweenDriver(const TweenDriver&) = delete;
    TweenDriver& operator=(const TweenDriver&) = delete;

    TweenSystem& Core() { return system_; }

    // A float tween calling `onUpdate`; it stops silently once `link` (if any) is destroyed.
    DrivenTween StartValue(float from, float to, float duration, Memory::Function<void(float)> onUpdate,
                           const Object* link);
    // A tween of `channel` of `transform` from its current value; `axis` 0..2 tweens one component
    // of a position (-1: all three). Stops silently once the transform is destroyed.
    DrivenTween StartVector(Transform& transform, TransformChannel channel, int axis, const glm::vec3& to,
                            float duration);
    DrivenTween StartRotation(Transform& transform, TransformChannel channel, const glm::quat& to, float duration);

    // Extra callbacks and liveness of a running tween; no-ops on ended tweens.
    void SetOnUpdate(const DrivenTween& tween, Memory::Function<void()> onUpdate);
    void SetOnComplete(const DrivenTween& tween, Memory::Function<void()> onComplete);
    void SetLink(const DrivenTween& tween, const Object& link);

    // Advances the tweens by `dt`, then recycles the slots of ended ones.
    void Update(float dt) override;
    std::size_t SlotCount() const { return bindings_.size(); }
    std::size_t RunningCount() const { return running_.size(); }

private:
    struct Binding {
        TweenHandle handle;
        bool used = false;
        TransformChannel channel = TransformChannel::Position;
        int axis = -1;
        Transform* transform = nullptr;  // valid while targetAnchor is alive
        Async::AnchorWatch targetAnchor;
        Async::AnchorWatch linkAnchor;
        Memory::Function<void(float)> onValue;
        Memory::Function<void()> onUpdate;
        Memory::Function<void()> onComplete;
    };

    std::uint32_t Acquire();
    // Recycles slots of tweens that ended; call while no tween callback runs.
    void Sweep();
    Binding* Find(const DrivenTween& tween);
    TweenOptions Options(std::uint32_t slot, float duration);
    bool Alive(std::uint32_t slot) const;
    void OnFloat(std::uint32_t slot, float value);
    void OnVector(std::uint32_t slot, const glm::vec3& value);
    void OnRotation(std::uint32_t slot, const glm::quat& value);
    void OnComplete(std::uint32_t slot);

    TweenSystem system_;
    std::deque<Binding> bindings_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> running_;  // slots in use
};

}  // namespace Engine::Tweens
