#pragma once
// An event of a plain class: starts with one empty handler, so raising it needs no check.
// Handlers run in the order they were added; one may be removed with the handle Add returned.
#include <tuple>

#include "engine/memory/Function.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"

namespace Engine::Rx {

template <class... Args>
class Event {
public:
    using Handler = Memory::Function<void(Args...)>;

    Event() { empty_ = Add([](Args...) {}); }

    Subscription Add(Handler handler) {
        return subject_.Subscribe([h = std::move(handler)](const Packed& p) { std::apply(h, p); });
    }
    void Raise(Args... args) { subject_.OnNext(Packed(args...)); }

    // The event as a stream of its argument (for one-argument events) or of Unit.
    auto AsObservable() {
        if constexpr (sizeof...(Args) == 1) {
            using T = std::decay_t<std::tuple_element_t<0, std::tuple<Args...>>>;
            return Observable<T>([this](Memory::Function<void(const T&)> next) {
                return Add([next = std::move(next)](Args... a) { next(a...); });
            });
        } else {
            return Observable<Unit>([this](Memory::Function<void(const Unit&)> next) {
                return Add([next = std::move(next)](Args...) { next(Unit{}); });
            });
        }
    }

private:
    using Packed = std::tuple<std::decay_t<Args>...>;
    Subject<Packed> subject_;
    Subscription empty_;
};

}  // namespace Engine::Rx
