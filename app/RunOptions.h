#pragma once
// What the options of `skein sim`, `shot` and `play` share: their bounds, checked before a run
// starts, and their help. Each check throws std::invalid_argument "--option: what is wrong" for a
// value a run cannot use.
#include <filesystem>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

namespace App {

inline constexpr double kMinFrameTime = 1e-4;  // seconds
inline constexpr double kMaxFrameTime = 1.0;
inline constexpr double kMaxSeconds = 86400.0;    // one day of simulated time
inline constexpr long kMaxFrames = 10'000'000;    // about 46 hours at 60 frames a second

inline constexpr const char* kPreviewDataDirHelp =
    "Folder of the persistent store (default: a fresh temporary one, removed at exit, so the player's progress "
    "is never touched)";
inline constexpr const char* kSeedHelp =
    "Particle seed of the run, 0 to 4294967295 (default: the --input tape's, else 0); a play logs and records its seed";

void CheckFrameTime(double dt);
// A frame number of `option`: 0 .. kMaxFrames.
void CheckFrame(std::string_view option, long frame);
// A number of frames to run of `option`: least .. kMaxFrames.
void CheckFrameCount(std::string_view option, long count, long least);
// The frames a run has: `frames`, else `seconds` (default 10) of frames of `dt`; at most kMaxFrames.
long FramesToRun(std::optional<long> frames, std::optional<double> seconds, double dt);
// "540x960" -> {540, 960}: a window or picture size of `--size`, 1..8192 each.
glm::ivec2 CheckSize(std::string_view text);
// A file the run writes: not a folder, in a folder that exists.
void CheckOutputFile(std::string_view option, const std::filesystem::path& file);

}  // namespace App
