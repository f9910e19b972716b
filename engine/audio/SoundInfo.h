#pragma once
// The format of a sound clip, whatever file it came from.
#include <cstddef>

namespace Engine::Audio {

struct SoundInfo {
    int sampleRate = 0;
    int channels = 0;
    std::size_t frames = 0;  // samples per channel

    double Seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

}  // namespace Engine::Audio
