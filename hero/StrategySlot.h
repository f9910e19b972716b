#pragma once
// The hero's one current strategy of interface I, held in place: installing one allocates
// nothing. A strategy replaced while it runs (its step raised an event that installed another)
// stays alive until Run's step returns.
#include <array>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Quib::Hero {

template <class I, std::size_t Size = 192>
class StrategySlot {
public:
    template <class Initial>
    explicit StrategySlot(Initial initial) {
        Install(std::move(initial));
    }
    ~StrategySlot() {
        Destroy(retired_);
        Destroy(current_);
    }
    StrategySlot(const StrategySlot&) = delete;
    StrategySlot& operator=(const StrategySlot&) = delete;

    I& Current() const { return *held_[static_cast<std::size_t>(current_)]; }

    template <class S>
        requires std::is_base_of_v<I, S>
    void Install(S strategy) {
        static_assert(sizeof(S) <= Size && alignof(S) <= alignof(std::max_align_t), "a strategy too big for its slot");
        // A buffer neither the current nor the retired strategy is in.
        int free = 0;
        while (free == current_ || free == retired_) ++free;
        held_[static_cast<std::size_t>(free)] = new (buffers_[static_cast<std::size_t>(free)].data()) S(std::move(strategy));
        if (running_ && retired_ < 0) {
            retired_ = current_;
        } else {
            Destroy(current_);
        }
        current_ = free;
    }

    // Calls `step` on the current strategy; one replaced meanwhile is destroyed after it.
    template <class F>
    void Run(F&& step) {
        running_ = true;
        step(Current());
        running_ = false;
        Destroy(retired_);
    }

private:
    void Destroy(int& index) {
        if (index < 0) return;
        held_[static_cast<std::size_t>(index)]->~I();
        index = -1;
    }

    struct alignas(std::max_align_t) Buffer {
        std::array<std::byte, Size> bytes;
        std::byte* data() { return bytes.data(); }
    };
    std::array<Buffer, 3> buffers_;
    std::array<I*, 3> held_{};
    int current_ = -1;
    int retired_ = -1;
    bool running_ = false;
};

}  // namespace Quib::Hero
