#pragma once
// A part of the engine that the runtime owns in a fixed slot of the frame (physics, tweens, the
// render world, the screen). A system is made the first time anything asks the runtime for it and
// destroyed after every object of the runtime, so components may hold it by reference. Systems
// are Objects: a Ref to one reads as null once its runtime is gone.
#include <cstdint>

#include "engine/core/Object.h"

namespace Engine {

class Runtime;

enum class SystemSlot : std::uint8_t { Physics, Tweens, Render, Screen, Audio, Count };

class System : public Object {
public:
    // Called once per fixed step, after the FixedUpdate list.
    virtual void FixedStep(float /*dt*/) {}
    // Called once per frame after the frame's waits and routines, before the Animation list.
    virtual void Update(float /*scaledDt*/) {}
    // Called once per frame after the late-frame streams, before the Rebuild list.
    virtual void LateUpdate(float /*scaledDt*/) {}

    Runtime& GetRuntime() const { return runtime_; }

protected:
    explicit System(Runtime& runtime) : runtime_(runtime) {}

private:
    Runtime& runtime_;
};

}  // namespace Engine
