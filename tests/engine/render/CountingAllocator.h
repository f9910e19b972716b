#pragma once
// Counts global operator new calls made while counting is on (test executable only).
#include <cstddef>

namespace Engine::Render::Testing {

void StartCountingAllocations();
std::size_t StopCountingAllocations();  // allocations since the last start

}  // namespace Engine::Render::Testing
