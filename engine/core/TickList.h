#pragma once
// The components of one tick list, in creation order. Joining and leaving are cheap and allowed
// while the list is being walked: a component that joins during a walk is walked from the next
// one; one that leaves is skipped at once and dropped when no walk runs.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Tick.h"

namespace Engine {

class TickList {
public:
    TickList() = default;
    explicit TickList(Tick tick) : bit_(TickBit(tick)) {}

    void Join(Component& c);
    void Leave(Component& c);
    // Calls `f` for every member that is still joined and has started.
    template <class F>
    void Walk(F&& f);
    // Drops members that left (before their memory is freed).
    void Compact();
    std::size_t Count() const;
    // Room for `extra` more members without allocating.
    void Reserve(std::size_t extra);

private:
    bool Joined(const Component& c) const;
    void Settle();

    std::uint8_t bit_ = 0;
    std::vector<Component*> items_;
    std::vector<Component*> incoming_;  // joined during a walk
    std::vector<Component*> merged_;    // scratch of a merge with the incoming
    int walking_ = 0;
    bool left_ = false;
};

template <class F>
void TickList::Walk(F&& f) {
    ++walking_;
    const std::size_t count = items_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = items_[i];
        if ((c->joined_ & bit_) && c->started_) f(*c);
    }
    --walking_;
    if (walking_ == 0) Settle();
}

}  // namespace Engine
