#pragma once
// A stack of idle copies of a template component's object, all under one parent: the copy
// returned last is handed out first, and a request that finds the stack empty makes a batch of
// `emptyPoolRefillCount` copies. Each copy is renamed "<name>: <running number>". The pool never
// destroys its copies; one destroyed with its scene is skipped. Enumerating yields the idle
// copies, top first.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Zelmaron::Pool {

template <class T>
class GenericPool {
public:
    GenericPool(int startingSize, T& poolTemplate, Engine::Transform* parent, int refillCount)
        : _template(&poolTemplate), _parent(parent) {
        Create(startingSize);
        emptyPoolRefillCount = refillCount;
    }

    // The top idle copy, still inactive (the caller activates it); null when the stack is empty
    // and no copy can be made (the template is gone or the refill count is not positive).
    T* GetFromPool() {
        DropDestroyedTop();
        if (_pool.empty()) {
            Create(emptyPoolRefillCount);
            DropDestroyedTop();
        }
        if (_pool.empty()) return nullptr;
        T* top = _pool.back().Get();
        _pool.pop_back();
        return top;
    }

    // Deactivates the copy and stacks it, unless it is idle already.
    void ReturnToPool(T& poolObject) {
        for (const auto& idle : _pool) {
            if (idle.Get() == &poolObject) return;
        }
        poolObject.GetGameObject().SetActive(false);
        _pool.emplace_back(&poolObject);
    }

    class Iterator {
    public:
        using Base = typename std::vector<Engine::Ref<T>>::const_reverse_iterator;
        Iterator(Base it, Base end) : it_(it), end_(end) { SkipDestroyed(); }
        T* operator*() const { return it_->Get(); }
        Iterator& operator++() {
            ++it_;
            SkipDestroyed();
            return *this;
        }
        bool operator==(const Iterator& other) const { return it_ == other.it_; }

    private:
        void SkipDestroyed() {
            while (it_ != end_ && !*it_) ++it_;
        }
        Base it_;
        Base end_;
    };
    Iterator begin() const { return Iterator(_pool.rbegin(), _pool.rend()); }
    Iterator end() const { return Iterator(_pool.rend(), _pool.rend()); }

private:
    void Create(int count) {
        T* original = _template.Get();
        if (!original || count <= 0) return;
        const std::size_t first = _pool.size();
        for (Engine::GameObject* made : original->GetRuntime().Copies(original->GetGameObject(), count, _parent.Get())) {
            Engine::GameObject& copy = *made;
            copy.SetName(fmt::format("{0}: {1}", copy.Name(), _index++));
            // A copy of an inactive template is switched on once, so its components are made now
            // and handing it out later only switches it on again.
            if (!copy.ActiveSelf()) copy.SetActive(true);
            if (T* component = copy.Get<T>()) _pool.emplace_back(component);
        }
        // The whole batch was on at once: every registry it joins has room for all of it.
        for (std::size_t i = first; i < _pool.size(); ++i) {
            if (T* component = _pool[i].Get()) component->GetGameObject().SetActive(false);
        }
    }
    void DropDestroyedTop() {
        while (!_pool.empty() && !_pool.back()) _pool.pop_back();
    }

    std::vector<Engine::Ref<T>> _pool;
    Engine::Ref<T> _template;
    Engine::Ref<Engine::Transform> _parent;
    int emptyPoolRefillCount = 0;
    int _index = 0;
};

}  // namespace Zelmaron::Pool
