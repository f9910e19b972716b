/*
 * Hands job numbers out from one shared counter to a pool that includes the calling thread, and
 * keeps each job's exception in that job's own slot until the pool has been joined.
 */
#include "app/ParallelRuns.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace App {

void RunSideBySide(std::size_t count, int threads, const std::function<void(std::size_t job)>& run) {
    if (count == 0) return;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers = std::min<std::size_t>(count, threads > 0 ? static_cast<std::size_t>(threads) : cores);
    std::vector<std::exception_ptr> errors(count);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The atomic next++ gives each number to exactly one worker. With 3 jobs, a fetch after
        // job 2 returns 3 or more and ends that worker's loop.
        for (std::size_t job = next++; job < count; job = next++) {
            try {
                run(job);
            } catch (...) {
                errors[job] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(workers);
    try {
        // Starts at 1 because the calling thread is the remaining worker.
        for (std::size_t i = 1; i < workers; ++i) pool.emplace_back(work);
    } catch (const std::system_error&) {
        // No threads to be had (a build without them): this thread does the rest.
    }
    work();
    for (std::thread& t : pool) t.join();
    for (const std::exception_ptr& error : errors) {
        if (error) std::rethrow_exception(error);
    }
}

}  // namespace App
