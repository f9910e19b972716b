/*
 * Finds which pairs began or stopped touching by merging two lists sorted by key, the last step's
 * and this step's. Add collects pairs into `current_`; EndStep sorts them, compares and swaps, so
 * that `previous_` holds the finished step for IsTouching and Forget. BeginStep must come before
 * the next Adds, since the swap leaves the older list in `current_`.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace Engine::Physics {
namespace {

ContactEvent MakeEvent(const ContactTracker::Pair& p, bool enter) {
    // Undoes Key: ids 7 and 3 were packed as (3 << 32) | 7 and come out as 3, then 7.
    return ContactEvent{static_cast<ColliderId>(p.key >> 32), static_cast<ColliderId>(p.key & 0xffffffffu), enter,
                        p.trigger};
}

void Reserve(std::vector<ContactEvent>& list, std::size_t count) {
    // Grows to at least double: at capacity 128, a count of 130 reserves max(195, 256) = 256.
    if (count > list.capacity()) list.reserve(std::max(count + count / 2, 2 * list.capacity()));
}

}  // namespace

ContactTracker::ContactTracker() {
    // Room for a level's touching pairs from the start: the first contacts of a run allocate nothing.
    constexpr std::size_t kPairs = 64;
    previous_.reserve(kPairs);
    current_.reserve(kPairs);
    events_.reserve(2 * kPairs);
    enters_.reserve(kPairs);
}

void ContactTracker::Add(ColliderId a, ColliderId b, bool trigger) {
    if (a == b) return;
    current_.push_back(Pair{Key(a, b), trigger});
}

void ContactTracker::EndStep() {
    // The merge needs ascending keys without repeats; a pair added twice in a step would otherwise
    // enter twice.
    std::sort(current_.begin(), current_.end(), [](const Pair& l, const Pair& r) { return l.key < r.key; });
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& l, const Pair& r) { return l.key == r.key; }),
                   current_.end());

    events_.clear();
    enters_.clear();
    // Room for the most events this step can raise, with headroom, so that a count that creeps up
    // from one run of the same scene to the next does not reallocate.
    Reserve(events_, previous_.size() + current_.size());
    Reserve(enters_, current_.size());
    auto prev = previous_.begin();
    auto cur = current_.begin();
    while (prev != previous_.end() || cur != current_.end()) {
        // Example: from (1,2), (1,3) to (1,3), (2,4), the merge exits (1,2), passes (1,3) silently
        // and enters (2,4).
        if (cur == current_.end() || (prev != previous_.end() && prev->key < cur->key)) {
            events_.push_back(MakeEvent(*prev++, false));
        } else if (prev == previous_.end() || cur->key < prev->key) {
            enters_.push_back(MakeEvent(*cur++, true));
        } else {
            if (prev->trigger != cur->trigger) {
                events_.push_back(MakeEvent(*prev, false));
                enters_.push_back(MakeEvent(*cur, true));
            }
            ++prev;
            ++cur;
        }
    }
    events_.insert(events_.end(), enters_.begin(), enters_.end());
    previous_.swap(current_);
}

bool ContactTracker::IsTouching(ColliderId a, ColliderId b) const {
    const auto key = Key(a, b);
    const auto it = std::lower_bound(previous_.begin(), previous_.end(), key,
                                     [](const Pair& p, std::uint64_t k) { return p.key < k; });
    // The search yields the first key not below the wanted one, which may be another pair or the
    // end.
    return it != previous_.end() && it->key == key;
}

// With the pair gone from `previous_`, the next EndStep raises no exit for it, and raises a new
// enter if it is still touching. Erasing keeps the order that the searches rely on.
void ContactTracker::Forget(ColliderId id) {
    std::erase_if(previous_, [id](const Pair& p) {
        return static_cast<ColliderId>(p.key >> 32) == id || static_cast<ColliderId>(p.key & 0xffffffffu) == id;
    });
}

}  // namespace Engine::Physics
