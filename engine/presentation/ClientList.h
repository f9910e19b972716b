#pragma once
// An ordered list of raw pointers that tolerates additions and removals while it is being walked
// (a step may enable or disable other members): removals leave a hole that is closed once the
// outermost walk ends, additions join the running walk. Storage grows only to the largest size.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine::Presentation {

template <class T>
class ClientList {
public:
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return;
        *it = nullptr;
        holes_ = true;
        Compact();
    }
    template <class F>
    void ForEach(F&& f) {
        ++walking_;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (T* item = items_[i]) f(*item);
        }
        --walking_;
        Compact();
    }
    std::size_t Count() const {
        return static_cast<std::size_t>(std::count_if(items_.begin(), items_.end(), [](T* p) { return p != nullptr; }));
    }
    // Moves the members out (for teardown); the list is empty afterwards.
    std::vector<T*> Take() {
        std::vector<T*> out;
        for (T* p : items_) {
            if (p) out.push_back(p);
        }
        items_.clear();
        return out;
    }

private:
    void Compact() {
        if (walking_ > 0 || !holes_) return;
        std::erase(items_, nullptr);
        holes_ = false;
    }

    std::vector<T*> items_;
    int walking_ = 0;
    bool holes_ = false;
};

}  // namespace Engine::Presentation
