#pragma once
// A cold, composable stream description: subscribing runs the source's subscribe function.
// Operators (Where, Select, Skip, Take, First) build new descriptions; chains are assembled at
// subscription time, and delivery through a chain allocates nothing.
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/memory/BlockPool.h"
#include "engine/memory/Function.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Subscription.h"

namespace Engine::Rx {

template <class T>
class Observable {
public:
    using Handler = Memory::Function<void(const T&)>;
    using SubscribeFn = Memory::Function<Subscription(Handler)>;

    Observable() = default;
    explicit Observable(SubscribeFn subscribe) : subscribe_(std::move(subscribe)) {}

    // An observable over a subject that outlives every subscription made through it.
    static Observable FromSubject(Subject<T>& subject) {
        return Observable([&subject](Handler h) { return subject.Subscribe(std::move(h)); });
    }

    Subscription Subscribe(Handler handler) const {
        if (!subscribe_) return {};
        return subscribe_(std::move(handler));
    }

    template <class Pred>
    Observable Where(Pred pred) const {
        auto source = subscribe_;
        return Observable([source, pred](Handler next) {
            return source([pred, next = std::move(next)](const T& value) {
                if (pred(value)) next(value);
            });
        });
    }

    template <class F, class R = std::decay_t<std::invoke_result_t<F, const T&>>>
    Observable<R> Select(F map) const {
        auto source = subscribe_;
        return Observable<R>([source, map](Memory::Function<void(const R&)> next) {
            return source([map, next = std::move(next)](const T& value) { next(map(value)); });
        });
    }

    Observable Skip(int count) const {
        auto source = subscribe_;
        return Observable([source, count](Handler next) {
            return source([remaining = count, next = std::move(next)](const T& value) mutable {
                if (remaining > 0) {
                    --remaining;
                    return;
                }
                next(value);
            });
        });
    }

    // Delivers the first `count` values, then ends the upstream subscription by itself.
    Observable Take(int count) const {
        auto source = subscribe_;
        return Observable([source, count](Handler next) -> Subscription {
            if (count <= 0) return {};
            struct State {
                int remaining;
                bool done = false;
                Handler next;
                Subscription upstream;
            };
            auto state = Memory::BlockPool::MakeShared<State>(State{count, false, std::move(next), {}});
            // A subject never frees a handler while delivering to it, so the state outlives this call.
            Subscription upstream = source([state](const T& value) {
                State* s = state.get();
                if (s->done) return;
                if (--s->remaining == 0) {
                    s->done = true;  // before delivering: a nested publish must not reach us again
                    s->upstream.Dispose();
                }
                s->next(value);
            });
            if (state->done) {
                upstream.Dispose();  // the source delivered synchronously while subscribing
            } else {
                state->upstream = std::move(upstream);
            }
            return Subscription([state] {
                state->done = true;
                state->upstream.Dispose();
            });
        });
    }

    Observable First() const { return Take(1); }

    explicit operator bool() const { return static_cast<bool>(subscribe_); }

private:
    SubscribeFn subscribe_;
};

}  // namespace Engine::Rx
