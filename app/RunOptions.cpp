/*
 * Checks option values before a run and converts some of them. A check either returns quietly or
 * ends in Refuse, which puts the option's name in front of the message and throws. FramesToRun
 * builds on two of the checks to settle the length of a run.
 */
#include "app/RunOptions.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/host/WindowOptions.h"

namespace App {
namespace {

[[noreturn]] void Refuse(std::string_view option, const std::string& what) {
    throw std::invalid_argument(fmt::format("{}: {}", option, what));
}

}  // namespace

void CheckFrameTime(double dt) {
    // Written so that NaN fails too.
    if (!(dt >= kMinFrameTime && dt <= kMaxFrameTime))
        Refuse("--dt", fmt::format("the frame time must be {} to {} seconds, got {}", kMinFrameTime, kMaxFrameTime, dt));
}

void CheckFrame(std::string_view option, long frame) {
    if (frame < 0 || frame > kMaxFrames)
        Refuse(option, fmt::format("frame numbers go from 0 to {}, got {}", kMaxFrames, frame));
}

void CheckFrameCount(std::string_view option, long count, long least) {
    if (count < least || count > kMaxFrames)
        Refuse(option, fmt::format("a run has {} to {} frames, got {}", least, kMaxFrames, count));
}

long FramesToRun(std::optional<long> frames, std::optional<double> seconds, double dt) {
    CheckFrameTime(dt);
    // A given frame count wins, and seconds is then neither used nor checked. 0 frames are allowed
    // here.
    if (frames) {
        CheckFrameCount("--frames", *frames, 0);
        return *frames;
    }
    const double s = seconds.value_or(10.0);
    if (!(s > 0.0 && s <= kMaxSeconds))
        Refuse("--seconds", fmt::format("the simulated time must be above 0 and at most {} seconds, got {}", kMaxSeconds, s));
    // Rounds to the nearest frame: 10 s at 0.03 is 333.3, so 333. Both inputs can be in range and
    // the count still too large: 86400 s at 0.0001 is 864,000,000 frames.
    const long count = std::lround(s / dt);
    if (count > kMaxFrames)
        Refuse("--seconds", fmt::format("{} s at --dt {} is {} frames, more than the {} a run may have", s, dt, count,
                                        kMaxFrames));
    return count;
}

glm::ivec2 CheckSize(std::string_view text) {
    const auto size = Engine::ParseWindowSize(text);
    if (!size) Refuse("--size", fmt::format("expected WIDTHxHEIGHT like 540x960 (1..8192 each), got '{}'", text));
    return *size;
}

void CheckOutputFile(std::string_view option, const std::filesystem::path& file) {
    // With an error code, is_directory answers false instead of throwing when the lookup fails.
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) Refuse(option, fmt::format("'{}' is a folder", file.string()));
    // A bare name such as out.png has an empty parent path and goes into the current folder.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    if (!std::filesystem::is_directory(folder, error))
        Refuse(option, fmt::format("no folder '{}' to write '{}' in", folder.string(), file.filename().string()));
}

}  // namespace App
