#pragma once

namespace Engine::Rx {
// The value of streams that carry no data (per-frame ticks, signals).
struct Unit {};
}  // namespace Engine::Rx
