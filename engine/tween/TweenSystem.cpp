/*
 * Runs tweens held in fixed chunks of slots and hands their interpolated values to callbacks.
 * Starting a tween takes a slot and queues it in started_; the next outermost Advance() merges it
 * into active_, moves its clock and emits a value. Ending only marks the slot and makes its handle
 * stale. ReleaseEnded() empties and recycles marked slots once depth_ is back to 0, so code after
 * a callback can still use its slot. Any new path that runs callbacks must hold a DepthGuard and
 * release afterwards.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

namespace Engine::Tweens {

struct TweenSystem::Slot {
    // Raised each time the slot's tween ends, which is what invalidates old handles.
    std::uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Float;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    std::uint64_t stamp = 0;  // Advance number during which it was started
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    float duration = 0.0f;
    float elapsed = 0.0f;  // within the current cycle; negative while delayed
    int loops = 1;
    int cycle = 0;  // cycles completed (parity only, when looping forever)
    Memory::Function<void(float)> onFloat;
    Memory::Function<void(const glm::vec3&)> onVec3;
    Memory::Function<void(const glm::quat&)> onQuat;
    Memory::Function<void()> onComplete;
    Memory::Function<bool()> alive;
};

namespace {

// Counts running callbacks, also when one throws.
struct DepthGuard {
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    int& depth_;
};

glm::vec4 ToVec4(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

}  // namespace

TweenSystem::TweenSystem(std::size_t reserve) {
    // Rounds up to whole chunks: 128 gives one, 129 gives two, 0 gives none until the first start.
    const auto chunks = (reserve + kChunk - 1) / kChunk;
    for (std::size_t i = 0; i < chunks; ++i) chunks_.push_back(std::make_unique<Slot[]>(kChunk));
    Reserve();
}

// Defaulted here because Slot is incomplete in the header and unique_ptr needs the full type to
// delete it.
TweenSystem::~TweenSystem() = default;

void TweenSystem::Reserve() {
    const std::size_t slots = chunks_.size() * kChunk;
    // A slot sits at most once in each list, so with this capacity later insertions never
    // reallocate.
    for (auto* list : {&free_, &ended_, &active_, &started_}) list->reserve(slots);
}

TweenSystem::Slot& TweenSystem::At(std::uint32_t index) const { return chunks_[index / kChunk][index % kChunk]; }

TweenSystem::Slot* TweenSystem::Find(TweenHandle handle) const {
    // An unset handle holds the largest 32-bit index and is turned away here before At() could
    // read past the chunks.
    if (handle.index >= slotCount_) return nullptr;
    Slot& slot = At(handle.index);
    return slot.state == State::Active && slot.generation == handle.generation ? &slot : nullptr;
}

// Reuses the most recently freed slot first. Otherwise slotCount_ grows, adding a chunk when the
// present ones are full; existing chunks stay where they are, so Slot references held by running
// callbacks remain valid.
std::uint32_t TweenSystem::Acquire() {
    if (!free_.empty()) {
        const std::uint32_t index = free_.back();
        free_.pop_back();
        return index;
    }
    if (slotCount_ == chunks_.size() * kChunk) {
        chunks_.push_back(std::make_unique<Slot[]>(kChunk));
        Reserve();
    }
    return slotCount_++;
}

// Cleans the options and fills everything but the update callback, which the typed starters attach
// through `out`. A negative or non-finite duration becomes 0, loops of 0 becomes 1 and -5 becomes
// -1. The delay is stored as negative elapsed time, so a delay of 2 starts the clock at -2.
TweenHandle TweenSystem::Start(Kind kind, const glm::vec4& from, const glm::vec4& to, TweenOptions&& options,
                               Slot*& out) {
    const std::uint32_t index = Acquire();
    Slot& slot = At(index);
    slot.state = State::Active;
    slot.kind = kind;
    slot.loopType = options.loopType;
    slot.ease = options.ease;
    slot.stamp = stamp_;
    slot.from = from;
    slot.to = to;
    slot.duration = std::isfinite(options.duration) ? std::max(options.duration, 0.0f) : 0.0f;
    slot.elapsed = std::isfinite(options.delay) ? -std::max(options.delay, 0.0f) : 0.0f;
    slot.loops = options.loops < 0 ? -1 : std::max(options.loops, 1);
    slot.cycle = 0;
    slot.onComplete = std::move(options.onComplete);
    slot.alive = std::move(options.alive);
    ++activeCount_;
    started_.push_back(index);
    out = &slot;
    return {index, slot.generation};
}

TweenHandle TweenSystem::StartFloat(float from, float to, TweenOptions options, Memory::Function<void(float)> onUpdate) {
    Slot* slot = nullptr;
    const auto handle = Start(Kind::Float, glm::vec4(from), glm::vec4(to), std::move(options), slot);
    slot->onFloat = std::move(onUpdate);
    return handle;
}

TweenHandle TweenSystem::StartVec3(const glm::vec3& from, const glm::vec3& to, TweenOptions options,
                                   Memory::Function<void(const glm::vec3&)> onUpdate) {
    Slot* slot = nullptr;
    const auto handle = Start(Kind::Vec3, glm::vec4(from, 0.0f), glm::vec4(to, 0.0f), std::move(options), slot);
    slot->onVec3 = std::move(onUpdate);
    return handle;
}

TweenHandle TweenSystem::StartQuat(const glm::quat& from, const glm::quat& to, TweenOptions options,
                                   Memory::Function<void(const glm::quat&)> onUpdate) {
    Slot* slot = nullptr;
    // Normalized because slerp expects unit quaternions.
    const auto handle = Start(Kind::Quat, ToVec4(glm::normalize(from)), ToVec4(glm::normalize(to)),
                              std::move(options), slot);
    slot->onQuat = std::move(onUpdate);
    return handle;
}

void TweenSystem::Emit(Slot& slot, float t) const {
    const float e = Evaluate(slot.ease, t);
    switch (slot.kind) {
        case Kind::Float:
            if (slot.onFloat) slot.onFloat(slot.from.x + (slot.to.x - slot.from.x) * e);
            break;
        case Kind::Vec3:
            if (slot.onVec3) slot.onVec3(glm::vec3(slot.from + (slot.to - slot.from) * e));
            break;
        case Kind::Quat:
            if (slot.onQuat) {
                // The slot stores x, y, z, w as ToVec4() packed them, while this constructor takes
                // w first.
                const glm::quat a(slot.from.w, slot.from.x, slot.from.y, slot.from.z);
                const glm::quat b(slot.to.w, slot.to.x, slot.to.y, slot.to.z);
                slot.onQuat(glm::slerp(a, b, e));
            }
            break;
    }
}

// Call only on an active slot: a second call would lower activeCount_ twice and queue the index
// twice for recycling. The callbacks stay in place, since one of them may be running.
void TweenSystem::End(std::uint32_t index) {
    Slot& slot = At(index);
    slot.state = State::Ended;
    ++slot.generation;
    --activeCount_;
    ended_.push_back(index);
}

void TweenSystem::ReleaseEnded() {
    if (ended_.empty()) return;
    const auto ended = [this](std::uint32_t index) { return At(index).state == State::Ended; };
    // The indices must leave both lists before the slots are freed. A tween killed before its
    // first advance is still in started_, and a leftover index would be listed twice once the slot
    // is reused.
    std::erase_if(active_, ended);
    std::erase_if(started_, ended);
    for (const std::uint32_t index : ended_) {
        Slot& slot = At(index);
        slot.onFloat = nullptr;
        slot.onVec3 = nullptr;
        slot.onQuat = nullptr;
        slot.onComplete = nullptr;
        slot.alive = nullptr;
        slot.state = State::Free;
        free_.push_back(index);
    }
    ended_.clear();
}

void TweenSystem::Advance(float dt) {
    // A NaN would stay in elapsed for good, so a bad step counts as no time; values are still
    // emitted.
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    ++stamp_;
    if (activeCount_ == 0) {
        if (depth_ == 0) ReleaseEnded();
        return;
    }
    if (depth_ == 0) {
        // The tweens started since the last advance join the running ones, in slot order.
        for (const std::uint32_t index : started_)
            active_.insert(std::lower_bound(active_.begin(), active_.end(), index), index);
        started_.clear();
    }
    {
        DepthGuard guard(depth_);
        // Tweens started while callbacks run wait in `started_` for the next advance.
        for (std::size_t k = 0; k < active_.size(); ++k) {
            const std::uint32_t i = active_[k];
            Slot& slot = At(i);
            if (slot.state != State::Active || slot.stamp == stamp_) continue;
            const std::uint32_t generation = slot.generation;
            if (slot.alive && !slot.alive()) {
                // The liveness callback may itself have killed this tween, and it must not be
                // ended twice.
                if (slot.state == State::Active && slot.generation == generation) End(i);
                continue;
            }
            if (slot.state != State::Active || slot.generation != generation) continue;

            // Time left over from the delay counts towards the first cycle: -0.5 plus a step of
            // 0.6 leaves 0.1.
            slot.elapsed += dt;
            if (slot.elapsed < 0.0f) continue;

            bool finished = slot.duration <= 0.0f;
            if (!finished) {
                // One step may span several cycles. With duration 0.5 and elapsed 1.2, two cycles
                // are done: loops of 2 finishes, while loops of 3 goes on with cycle 2 and elapsed
                // 0.2.
                const float cycles = std::floor(slot.elapsed / slot.duration);
                if (slot.loops > 0 && static_cast<float>(slot.cycle) + cycles >= static_cast<float>(slot.loops)) {
                    finished = true;
                } else if (cycles >= 1.0f) {
                    if (slot.loops > 0) {
                        slot.cycle += static_cast<int>(cycles);
                        slot.elapsed -= cycles * slot.duration;
                    } else {  // forever: only the parity of the cycle matters
                        // Taking the remainder before the cast keeps a large count from
                        // overflowing an int. Three cycles done from cycle 0 leave parity 1.
                        slot.cycle = (slot.cycle + static_cast<int>(std::fmod(cycles, 2.0f))) % 2;
                        slot.elapsed = std::fmod(slot.elapsed, slot.duration);
                    }
                }
            }

            if (finished) {
                // A yoyo ends where its last cycle ends: with 2 loops the last index is 1, an odd
                // one, so the final value is `from`.
                const int last = slot.duration <= 0.0f ? 0 : (slot.loops > 0 ? slot.loops - 1 : 0);
                const bool backwards = slot.loopType == LoopType::Yoyo && last % 2 == 1;
                // Ended before the last callbacks so that they see a stale handle, and killing the
                // tween from inside them does nothing.
                End(i);
                Emit(slot, backwards ? 0.0f : 1.0f);
                if (slot.onComplete) slot.onComplete();
                continue;
            }
            const float t = std::min(slot.elapsed / slot.duration, 1.0f);
            const bool backwards = slot.loopType == LoopType::Yoyo && slot.cycle % 2 == 1;
            Emit(slot, backwards ? 1.0f - t : t);
        }
    }
    if (depth_ == 0) ReleaseEnded();
}

// Ends the tween first, so a callback using the same handle finds nothing. The guard then keeps
// nested calls from recycling the slot while its callbacks still run.
void TweenSystem::Kill(TweenHandle handle, bool complete) {
    Slot* slot = Find(handle);
    if (!slot) return;
    End(handle.index);
    if (complete) {
        DepthGuard guard(depth_);
        if (!slot->alive || slot->alive()) {
            const bool backwards = slot->loopType == LoopType::Yoyo && slot->loops > 0 && (slot->loops - 1) % 2 == 1;
            Emit(*slot, backwards ? 0.0f : 1.0f);
            if (slot->onComplete) slot->onComplete();
        }
    }
    if (depth_ == 0) ReleaseEnded();
}

// Walks the slots rather than active_, so tweens still waiting in started_ are stopped too. No
// callbacks run.
void TweenSystem::KillAll() {
    for (std::uint32_t i = 0; i < slotCount_; ++i) {
        if (At(i).state == State::Active) End(i);
    }
    if (depth_ == 0) ReleaseEnded();
}

void TweenSystem::SetEase(TweenHandle handle, Ease ease) {
    if (Slot* slot = Find(handle)) slot->ease = ease;
}

// A new count at or below the cycles already done finishes the tween on its next advance past the
// delay; cycle 3 with loops set to 2 does so.
void TweenSystem::SetLoops(TweenHandle handle, int loops, LoopType loopType) {
    Slot* slot = Find(handle);
    if (!slot) return;
    slot->loops = loops < 0 ? -1 : std::max(loops, 1);
    slot->loopType = loopType;
    if (slot->loops < 0) slot->cycle %= 2;  // forever keeps only the parity
}

void TweenSystem::SetDelay(TweenHandle handle, float delay) {
    Slot* slot = Find(handle);
    // Elapsed can be exactly 0 at a later cycle boundary, so the cycle count is checked as well.
    if (!slot || slot->elapsed > 0.0f || slot->cycle > 0) return;
    // Restarts the wait instead of extending it: 0.4 seconds into a delay, setting 2 waits a full
    // 2 seconds from now.
    slot->elapsed = std::isfinite(delay) ? -std::max(delay, 0.0f) : 0.0f;
}

bool TweenSystem::IsActive(TweenHandle handle) const { return Find(handle) != nullptr; }

bool TweenSystem::IsPlaying(TweenHandle handle) const {
    const Slot* slot = Find(handle);
    // A zero delay is stored as -0.0, which compares equal to 0, so such a tween counts as playing
    // at once.
    return slot && slot->elapsed >= 0.0f;
}

}  // namespace Engine::Tweens
