#pragma once
// The per-frame lists a component can join, in the order a frame runs them. A component is a
// member of the lists it asks for (Component::TickOn) and of those its frame streams' subscribers
// need (EveryUpdate, EveryLateUpdate), while it is enabled and active. Besides the lists, a frame
// runs only the waits that fell due and the frame-stepped routines, so it costs in proportion to
// what ticks.
#include <cstdint>

namespace Engine {

enum class Tick : std::uint8_t {
    FixedUpdate,  // OnFixedUpdate, before each physics step
    Update,       // OnUpdate
    Animation,    // OnUpdate, after the frame's waits, routines and tweens: animators
    Particles,    // OnUpdate: particle systems
    Follow,       // OnUpdate: objects placed on splines
    LateUpdate,   // OnLateUpdate
    Count
};

constexpr std::uint8_t TickBit(Tick tick) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(tick)); }

}  // namespace Engine
