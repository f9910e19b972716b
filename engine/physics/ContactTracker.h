#pragma once
// Turns the set of touching collider pairs of each step into enter/exit events.
//
// Order of the events of one step: every Exit first, then every Enter; within each group pairs are
// sorted by (a, b). A pair whose kind changes (solid <-> trigger) while touching exits as the old
// kind and enters as the new one, so that each kind's enters and exits stay balanced.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace Engine::Physics {

class ContactTracker {
public:
    ContactTracker();
    struct Pair {
        std::uint64_t key = 0;  // (min id << 32) | max id
        bool trigger = false;
    };

    // Collect the pairs touching after this step. Add() takes the ids in any order.
    void BeginStep() { current_.clear(); }
    void Add(ColliderId a, ColliderId b, bool trigger);
    // Compares with the previous step and fills Events().
    void EndStep();

    std::span<const ContactEvent> Events() const { return events_; }
    std::span<const Pair> Touching() const { return previous_; }  // pairs touching after the last step
    bool IsTouching(ColliderId a, ColliderId b) const;

    // Drops every pair of `id` without an event (disabled or removed collider).
    void Forget(ColliderId id);

    static std::uint64_t Key(ColliderId a, ColliderId b) {
        return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
    }

private:
    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<ContactEvent> events_;
    std::vector<ContactEvent> enters_;
};

}  // namespace Engine::Physics
