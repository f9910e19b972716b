#pragma once
// Runs every tween of a runtime. The runtime calls Advance(scaledDt) once per frame.
//
// Timing: a tween waits `delay` seconds, then each cycle lasts `duration` seconds. The update
// callback gets the value on every advance once the delay is over; when the last cycle ends it
// gets the end value, then the completion callback runs. A tween started during Advance (for
// example by a completion callback) begins counting on the next Advance.
//
// Callbacks may start and kill tweens, their own included. Slots live in fixed chunks and a
// finished slot is recycled only after the outermost callback returns, so a running callback is
// never destroyed or moved. Once enough slots exist, starting (with small captures), advancing
// and ending tweens allocate nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/memory/Function.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace Engine::Tweens {

enum class LoopType : std::uint8_t { Restart, Yoyo };

struct TweenOptions {
    float duration = 1.0f;  // seconds per cycle; 0 ends on the first advance
    Ease ease = kDefaultEase;
    float delay = 0.0f;
    int loops = 1;  // cycles in total; -1 repeats forever; 0 counts as 1
    LoopType loopType = LoopType::Restart;  // Yoyo: every second cycle runs back
    Memory::Function<void()> onComplete;
    // Asked before each advance; false stops the tween silently (no further callbacks).
    Memory::Function<bool()> alive;
};

class TweenSystem {
public:
    explicit TweenSystem(std::size_t reserve = 128);
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;
    ~TweenSystem();

    TweenHandle StartFloat(float from, float to, TweenOptions options, Memory::Function<void(float)> onUpdate);
    TweenHandle StartVec3(const glm::vec3& from, const glm::vec3& to, TweenOptions options,
                          Memory::Function<void(const glm::vec3&)> onUpdate);
    // Rotations take the shorter arc (slerp).
    TweenHandle StartQuat(const glm::quat& from, const glm::quat& to, TweenOptions options,
                          Memory::Function<void(const glm::quat&)> onUpdate);

    void Advance(float dt);

    // complete=true: update with the end value, then the completion callback (unless the
    // liveness check fails). complete=false: stops without callbacks. Stale handles: no-op.
    void Kill(TweenHandle handle, bool complete = false);
    void KillAll();

    // Changes to a running tween, taking effect from the next advance; no-ops on stale handles.
    // SetLoops keeps the cycles already completed; SetDelay only acts before the first cycle begins.
    void SetEase(TweenHandle handle, Ease ease);
    void SetLoops(TweenHandle handle, int loops, LoopType loopType);
    void SetDelay(TweenHandle handle, float delay);

    bool IsActive(TweenHandle handle) const;   // started and not ended (delay included)
    bool IsPlaying(TweenHandle handle) const;  // active and past its delay
    std::size_t ActiveCount() const { return activeCount_; }

private:
    enum class Kind : std::uint8_t { Float, Vec3, Quat };
    enum class State : std::uint8_t { Free, Active, Ended };
    struct Slot;

    TweenHandle Start(Kind kind, const glm::vec4& from, const glm::vec4& to, TweenOptions&& options, Slot*& out);
    Slot& At(std::uint32_t index) const;
    Slot* Find(TweenHandle handle) const;
    std::uint32_t Acquire();
    void End(std::uint32_t index);
    void Emit(Slot& slot, float t) const;
    void ReleaseEnded();
    void Reserve();  // room in the lists for every slot

    static constexpr std::uint32_t kChunk = 128;
    std::vector<std::unique_ptr<Slot[]>> chunks_;
    std::uint32_t slotCount_ = 0;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> ended_;  // waiting until no callback runs
    std::vector<std::uint32_t> active_;   // the running tweens an advance visits, in slot order
    std::vector<std::uint32_t> started_;  // started since the last advance
    std::size_t activeCount_ = 0;
    std::uint64_t stamp_ = 0;  // number of Advance calls started
    int depth_ = 0;            // callbacks running
};

}  // namespace Engine::Tweens
