#pragma once
// Synchronous multicast: delivers to subscribers in subscription order. Handlers may publish
// (nested delivery completes first), subscribe (the new subscriber gets only later values) and end
// any subscription (an ended one gets nothing more). Nothing is allocated per delivery, and a
// subscription's node and handler come from the block pool.
#include <memory>

#include "engine/memory/BlockPool.h"
#include "engine/memory/Function.h"
#include "engine/rx/Subscription.h"

namespace Engine::Rx {

template <class T>
class Subject {
public:
    using Handler = Memory::Function<void(const T&)>;

    Subject() : state_(Memory::BlockPool::MakeShared<State>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    Subscription Subscribe(Handler handler) {
        Node* node = new Node(std::move(handler));
        state_->Append(node);
        return Subscription([weak = std::weak_ptr<State>(state_), node] {
            if (auto state = weak.lock()) state->Remove(node);
        });
    }

    void OnNext(const T& value) {
        State& state = *state_;
        if (!state.head) return;
        std::shared_ptr<State> keepAlive = state_;  // a handler may destroy the subject
        struct Depth {
            State& s;
            explicit Depth(State& st) : s(st) { ++s.depth; }
            ~Depth() {
                if (--s.depth == 0 && s.dirty) s.Compact();
            }
        } depth(state);
        // Later subscribers wait for the next value; ended ones stay linked until the delivery ends.
        const Node* last = state.tail;
        for (Node* node = state.head; node; node = node->next) {
            if (node->active) node->handler(value);
            if (node == last) break;
        }
    }

    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (const Node* node = state_->head; node; node = node->next) n += node->active ? 1 : 0;
        return n;
    }

private:
    struct Node : Memory::BlockPool::Allocated {
        explicit Node(Handler h) : handler(std::move(h)) {}
        Handler handler;
        Node* next = nullptr;
        bool active = true;
    };
    struct State {
        Node* head = nullptr;
        Node* tail = nullptr;
        int depth = 0;
        bool dirty = false;

        State() = default;
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        ~State() {
            while (Node* node = head) {
                head = node->next;
                delete node;
            }
        }
        void Append(Node* node) {
            if (tail) {
                tail->next = node;
            } else {
                head = node;
            }
            tail = node;
        }
        void Remove(Node* node) {
            node->active = false;
            if (depth > 0) {
                dirty = true;  // the handler may be running: free it after the delivery
                return;
            }
            Compact();
        }
        // Unlinks the ended nodes, then frees them: a handler's closure may end other subscriptions
        // of this subject as it goes.
        void Compact() {
            dirty = false;
            Node* ended = nullptr;
            Node* previous = nullptr;
            for (Node* node = head; node;) {
                Node* next = node->next;
                if (node->active) {
                    previous = node;
                } else {
                    (previous ? previous->next : head) = next;
                    if (tail == node) tail = previous;
                    node->next = ended;
                    ended = node;
                }
                node = next;
            }
            while (Node* node = ended) {
                ended = node->next;
                delete node;
            }
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace Engine::Rx
