#pragma once
// A value that publishes itself on subscription and on every change (equal values are not
// published again).
#include <memory>

#include "engine/memory/BlockPool.h"
#include "engine/memory/Function.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace Engine::Rx {

template <class T>
class ObservableProperty {
public:
    explicit ObservableProperty(T initial = T{}) : value_(std::move(initial)) {}

    const T& Value() const { return value_; }
    void SetValue(const T& value) {
        if (value == value_) return;
        value_ = value;
        changed_.OnNext(value_);
    }

    Observable<T> AsObservable() {
        return Observable<T>([this](Memory::Function<void(const T&)> next) {
            // One handler for both the current value and later changes (operators keep state).
            auto shared = Memory::BlockPool::MakeShared<Memory::Function<void(const T&)>>(std::move(next));
            Subscription s = changed_.Subscribe([shared](const T& v) { (*shared)(v); });
            (*shared)(value_);
            return s;
        });
    }

private:
    T value_;
    Subject<T> changed_;
};

}  // namespace Engine::Rx
