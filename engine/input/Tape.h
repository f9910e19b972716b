#pragma once
// An input tape: pointer and key events at frames or at simulated times, the window size the
// coordinates refer to, and recorded frame times. Text form, one entry per line:
//
//   # comment (also after an entry); blank lines are ignored
//   size 540 960          window size in pixels (optional, at most once)
//   seed 81377            the run's particle seed (optional, at most once; recorded tapes)
//   f12 down 270 480      at frame 12 (0-based): pointer down at x, y (window pixels)
//   f14 move 300 480      pointer move; "up x y" releases
//   t1.5 up 300 480       at the first frame whose start time is at least 1.5 s
//   f30 key 114           key down by code, or by letter: "f30 key r"
//   f40 focus lost        the window lost the focus (left or minimised); "focus gained" again
//   f31 dt 0.0171         frame time of frame 31, 0 to 1 s (recorded tapes; replay uses it)
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputEvent.h"

namespace Engine::Input {

struct TapeEvent {
    enum class Trigger { Frame, Time };
    Trigger trigger = Trigger::Frame;
    int frame = 0;    // Trigger::Frame
    double time = 0;  // Trigger::Time, seconds of simulated time
    InputEvent event;

    bool operator==(const TapeEvent&) const = default;
};

struct FrameTime {
    int frame = 0;
    double dt = 0;

    bool operator==(const FrameTime&) const = default;
};

struct Tape {
    std::optional<glm::ivec2> size;
    std::optional<std::uint32_t> seed;
    std::vector<TapeEvent> events;      // in file order
    std::vector<FrameTime> frameTimes;  // by frame, at most one per frame

    // Throw std::runtime_error "<file>:<line>: <what is wrong>" (Load: "<file>: ..." when the
    // file cannot be read or is a folder).
    static Tape Parse(std::string_view text, std::string_view fileName);
    static Tape Load(const std::filesystem::path& file);

    // Parse(ToText()) gives back an equal tape (numbers are written exactly).
    std::string ToText() const;

    bool operator==(const Tape&) const = default;
};

}  // namespace Engine::Input
