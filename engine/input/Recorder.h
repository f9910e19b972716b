#pragma once
// Records live input as a tape: a frame time for every frame and each event at its frame, so that
// replaying the tape reproduces the run.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/InputEvent.h"
#include "engine/input/Tape.h"

namespace Engine::Input {

class Recorder {
public:
    void SetSize(glm::ivec2 windowSize) { tape_.size = windowSize; }
    void SetSeed(std::uint32_t particleSeed) { tape_.seed = particleSeed; }

    // Frames must be recorded in increasing order and `dt` must be finite and not negative
    // (std::invalid_argument otherwise).
    void Record(int frame, double dt, std::span<const InputEvent> events);

    const Tape& GetTape() const { return tape_; }
    std::string ToText() const;
    // Writes the tape through a temporary file, so a failed save leaves no half tape; throws
    // std::runtime_error naming the file.
    void Save(const std::filesystem::path& file) const;

private:
    Tape tape_;
    int lastFrame_ = -1;
};

}  // namespace Engine::Input
