#pragma once
// Dense storage addressed by 32-bit ids that stay unique after removal: the low 20 bits are the
// slot + 1 (so id 0 is never handed out), the high 12 bits a generation bumped on every removal,
// so a stale id does not find the object that reused its slot (until 4096 reuses of one slot).
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Engine::Render {

template <typename T>
class SlotMap {
public:
    static constexpr std::uint32_t kSlotBits = 20;
    static constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1u;

    std::uint32_t Insert(T value) {
        std::uint32_t slot;
        if (!free_.empty()) {
            slot = free_.front();  // oldest free slot first: generations wrap as late as possible
            free_.pop_front();
        } else {
            slot = static_cast<std::uint32_t>(slots_.size());
            if (slot + 1u > kSlotMask) throw std::length_error("SlotMap: more than 1048575 live objects");
            slots_.push_back({});
        }
        Slot& s = slots_[slot];
        s.value = std::move(value);
        return MakeId(slot, s.generation);
    }

    T* Find(std::uint32_t id) {
        const std::uint32_t low = id & kSlotMask;
        if (low == 0 || low > slots_.size()) return nullptr;
        const std::uint32_t slot = low - 1u;
        Slot& s = slots_[slot];
        return (s.value && MakeId(slot, s.generation) == id) ? &*s.value : nullptr;
    }
    const T* Find(std::uint32_t id) const { return const_cast<SlotMap*>(this)->Find(id); }

    // Removes and returns the value; nullopt for an unknown or stale id.
    std::optional<T> Remove(std::uint32_t id) {
        T* found = Find(id);
        if (!found) return std::nullopt;
        const std::uint32_t slot = (id & kSlotMask) - 1u;
        std::optional<T> out = std::move(slots_[slot].value);
        slots_[slot].value.reset();
        slots_[slot].generation = (slots_[slot].generation + 1u) & ((1u << (32 - kSlotBits)) - 1u);
        free_.push_back(slot);
        return out;
    }

    template <typename F>
    void ForEach(F&& f) {
        for (Slot& s : slots_)
            if (s.value) f(*s.value);
    }

private:
    struct Slot {
        std::optional<T> value;
        std::uint32_t generation = 0;
    };
    static std::uint32_t MakeId(std::uint32_t slot, std::uint32_t generation) {
        return (generation << kSlotBits) | (slot + 1u);
    }

    std::vector<Slot> slots_;
    std::deque<std::uint32_t> free_;
};

}  // namespace Engine::Render
