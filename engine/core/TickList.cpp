#include "engine/core/TickList.h"

#include <algorithm>
#include <iterator>

namespace Engine {

namespace {
bool Before(const Component* a, const Component* b) { return Component::CreatedBefore(*a, *b); }
}  // namespace

void TickList::Join(Component& c) {
    if (c.joined_ & bit_) return;
    c.joined_ |= bit_;
    if (c.listed_ & bit_) return;  // left and came back before it was dropped: still in place
    c.listed_ |= bit_;
    // Inserting into `items_` now could reallocate or shift it under the running walk.
    if (walking_ > 0) {
        incoming_.push_back(&c);
    } else if (items_.empty() || Before(items_.back(), &c)) {
        items_.push_back(&c);
    } else {
        items_.insert(std::upper_bound(items_.begin(), items_.end(), &c, Before), &c);
    }
}

void TickList::Leave(Component& c) {
    if (!(c.joined_ & bit_)) return;
    c.joined_ &= static_cast<std::uint8_t>(~bit_);
    // The pointer stays in its vector until Settle, so Compact has to run before the component is
    // freed.
    left_ = true;
}

void TickList::Compact() {
    if (walking_ == 0) Settle();
}

void TickList::Settle() {
    if (left_) {
        left_ = false;
        std::erase_if(items_, [this](Component* c) {
            if (c->joined_ & bit_) return false;
            c->listed_ &= static_cast<std::uint8_t>(~bit_);
            return true;
        });
        std::erase_if(incoming_, [this](Component* c) {
            if (c->joined_ & bit_) return false;
            c->listed_ &= static_cast<std::uint8_t>(~bit_);
            return true;
        });
    }
    if (incoming_.empty()) return;
    // Creation order is total (no two components tie), so no sort needs to be stable, and a merge
    // through the kept list allocates nothing once both have grown (the library's stable sort
    // and in-place merge take a buffer every time).
    std::sort(incoming_.begin(), incoming_.end(), Before);
    if (items_.empty() || Before(items_.back(), incoming_.front())) {
        items_.insert(items_.end(), incoming_.begin(), incoming_.end());
    } else {
        merged_.clear();
        merged_.reserve(std::max(items_.capacity(), items_.size() + incoming_.size()));
        std::merge(items_.begin(), items_.end(), incoming_.begin(), incoming_.end(), std::back_inserter(merged_), Before);
        items_.swap(merged_);
    }
    incoming_.clear();
}

void TickList::Reserve(std::size_t extra) {
    items_.reserve(items_.size() + extra);
    merged_.reserve(items_.capacity());
    incoming_.reserve(extra);
}

// Counts by the joined bit, since members that left may still be in the vectors.
std::size_t TickList::Count() const {
    std::size_t n = 0;
    for (const Component* c : items_) n += (c->joined_ & bit_) ? 1 : 0;
    for (const Component* c : incoming_) n += (c->joined_ & bit_) ? 1 : 0;
    return n;
}

}  // namespace Engine
