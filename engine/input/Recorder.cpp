/*
 * Builds a tape from live frames and writes it out. Record appends to the tape in memory, ToText
 * renders it under a comment heading, and Save puts that text on disk by way of a temporary file
 * beside the target.
 */
#include "engine/input/Recorder.h"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

namespace Engine::Input {

void Recorder::Record(int frame, double dt, std::span<const InputEvent> events) {
    // lastFrame_ starts at -1, so frame 0 is the lowest one accepted. Both checks come before
    // anything is stored, so a rejected frame leaves the tape as it was.
    if (frame <= lastFrame_)
        throw std::invalid_argument(fmt::format("recorder: frame {} after frame {}", frame, lastFrame_));
    if (!std::isfinite(dt) || dt < 0) throw std::invalid_argument(fmt::format("recorder: bad frame time {}", dt));
    lastFrame_ = frame;
    tape_.frameTimes.push_back({frame, dt});
    for (const InputEvent& event : events) tape_.events.push_back({TapeEvent::Trigger::Frame, frame, 0.0, event});
}

std::string Recorder::ToText() const {
    std::string text = "# recorded input\n";
    text += tape_.ToText();
    return text;
}

void Recorder::Save(const std::filesystem::path& file) const {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream << ToText();
        // Closing flushes the buffered text, so a failure of that last write shows in the state
        // tested next, before the rename can replace an older tape.
        stream.close();
        if (!stream) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error(fmt::format("{}: cannot write the tape", file.string()));
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error(fmt::format("{}: cannot write the tape: {}", file.string(), error.message()));
    }
}

}  // namespace Engine::Input
