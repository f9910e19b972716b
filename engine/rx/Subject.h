#pragma once
// Synchronous multicast: delivers to subscribers in subscription order. Handlers may publish
// (nested delivery completes first), subscribe (the new subscriber gets only later values) and end
// any subscription (an ended one gets nothing more). No allocation per delivery.
#include <functional>
#include <memory>
#include <vector>

#include "engine/rx/Subscription.h"

namespace Engine::Rx {

template <class T>
class Subject {
public:
    using Handler = std::function<void(const T&)>;

    Subject() : state_(std::make_shared<State>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    Subscription Subscribe(Handler handler) {
        auto node = std::make_unique<Node>(std::move(handler));
        Node* raw = node.get();
        state_->nodes.push_back(std::move(node));
        return Subscription([weak = std::weak_ptr<State>(state_), raw] {
            if (auto state = weak.lock()) state->Remove(raw);
        });
    }

    void OnNext(const T& value) {
        State& state = *state_;
        if (state.nodes.empty()) return;
        std::shared_ptr<State> keepAlive = state_;  // a handler may destroy the subject
        struct Depth {
            State& s;
            explicit Depth(State& st) : s(st) { ++s.depth; }
            ~Depth() {
                if (--s.depth == 0 && s.dirty) s.Compact();
            }
        } depth(state);
        const std::size_t count = state.nodes.size();  // later subscribers wait for the next value
        for (std::size_t i = 0; i < count; ++i) {
            Node* node = state.nodes[i].get();
            if (node->active) node->handler(value);
        }
    }

    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (auto& node : state_->nodes) n += node->active ? 1 : 0;
        return n;
    }

private:
    struct Node {
        explicit Node(Handler h) : handler(std::move(h)) {}
        Handler handler;
        bool active = true;
    };
    struct State {
        std::vector<std::unique_ptr<Node>> nodes;
        int depth = 0;
        bool dirty = false;

        void Remove(Node* node) {
            node->active = false;
            if (depth > 0) {
                dirty = true;  // the handler may be running: free it after the delivery
                return;
            }
            for (auto it = nodes.begin(); it != nodes.end(); ++it) {
                if (it->get() == node) {
                    nodes.erase(it);
                    break;
                }
            }
        }
        void Compact() {
            dirty = false;
            std::erase_if(nodes, [](const std::unique_ptr<Node>& n) { return !n->active; });
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace Engine::Rx
