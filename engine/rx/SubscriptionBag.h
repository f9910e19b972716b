#pragma once
// Holds many subscriptions (and other disposables) and ends them all on Clear or destruction.
#include <memory>
#include <vector>

#include "engine/rx/Subscription.h"

namespace Engine::Rx {

// Anything with Dispose() can be held by a bag: detectors, trackers, switches.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

class SubscriptionBag {
public:
    SubscriptionBag() = default;
    SubscriptionBag(const SubscriptionBag&) = delete;
    SubscriptionBag& operator=(const SubscriptionBag&) = delete;
    ~SubscriptionBag() { Clear(); }

    void Add(Subscription subscription) {
        if (subscription.IsActive()) entries_.push_back(Entry{std::move(subscription), nullptr});
    }
    // The bag owns the disposable and disposes it (then destroys it) on Clear.
    template <class T>
    T& Add(std::unique_ptr<T> disposable) {
        T& ref = *disposable;
        entries_.push_back(Entry{Subscription{}, std::unique_ptr<IDisposable>(std::move(disposable))});
        disposed_.reserve(disposed_.size() + ++owned_);  // room to keep it after a clear, made now
        return ref;
    }

    // Ends everything in the order it was added; entries added while clearing are cleared too, and
    // a clear asked for by an entry's end is the one under way. The bag keeps its room, so that
    // filling it again allocates nothing. Disposed objects stay allocated until the bag itself is
    // destroyed: a collaborator whose method is still on the stack (it may have caused the clear)
    // must not be freed under it.
    void Clear() {
        if (clearing_) return;
        clearing_ = true;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry entry = std::move(entries_[i]);  // an entry's end may add to the bag
            entry.subscription.Dispose();
            if (entry.disposable) {
                entry.disposable->Dispose();
                disposed_.push_back(std::move(entry.disposable));
                --owned_;
            }
        }
        entries_.clear();
        clearing_ = false;
    }

    std::size_t Count() const { return entries_.size(); }
    void Reserve(std::size_t count) { entries_.reserve(count); }

private:
    struct Entry {
        Subscription subscription;
        std::unique_ptr<IDisposable> disposable;
    };
    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<IDisposable>> disposed_;
    std::size_t owned_ = 0;  // disposables among the entries
    bool clearing_ = false;
};

}  // namespace Engine::Rx
