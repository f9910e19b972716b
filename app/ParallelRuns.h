#pragma once
// Runs jobs 0..count-1 side by side on up to `threads` threads (0: one per core), each job on one
// thread from start to end, and returns when all have ended. An error of a job is rethrown here
// (the first by job number) once all have ended. For simulations that each own a runtime.
#include <cstddef>
#include <functional>

namespace App {

void RunSideBySide(std::size_t count, int threads, const std::function<void(std::size_t job)>& run);

}  // namespace App
