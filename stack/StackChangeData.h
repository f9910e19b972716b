#pragma once

namespace Quib::Stack {

// One queued change of the coil: its full duration and +1 (grow) or −1 (shrink).
struct StackChangeData {
    StackChangeData(float duration, float direction) : Duration(duration), Direction(direction) {}
    float Duration;
    float Direction;
};

}  // namespace Quib::Stack
