/*
 * Keeps components sorted by creation while letting them join and leave in the middle of a walk.
 * Two bits per component carry the state: `joined_` says it wants to be called, `listed_` says its
 * pointer is still in one of the vectors. Join and Leave change `joined_` at once, and Settle
 * brings the vectors into line when no walk runs.
 */
#include "engine/core/TickList.h"

#include <algorithm>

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
    std::stable_sort(incoming_.begin(), incoming_.end(), Before);
    const std::size_t middle = items_.size();
    items_.insert(items_.end(), incoming_.begin(), incoming_.end());
    incoming_.clear();
    // Both halves are sorted, so a merge is needed just when they overlap: 1,4 followed by 2,5 is
    // merged, 1,2 followed by 4,5 is left alone.
    if (middle > 0 && !Before(items_[middle - 1], items_[middle])) {
        std::inplace_merge(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(middle), items_.end(), Before);
    }
}

// Counts by the joined bit, since members that left may still be in the vectors.
std::size_t TickList::Count() const {
    std::size_t n = 0;
    for (const Component* c : items_) n += (c->joined_ & bit_) ? 1 : 0;
    for (const Component* c : incoming_) n += (c->joined_ & bit_) ? 1 : 0;
    return n;
}

}  // namespace Engine
