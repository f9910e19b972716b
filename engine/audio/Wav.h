#pragma once
// Reading of the sound files the game ships: RIFF WAVE, 16-bit integer PCM, mono or stereo,
// 8 to 48 kHz. The bytes are kept as they are (a back end decodes them into its own format);
// reading checks them so that a bad file is refused at load, with or without an audio device.
#include <cstddef>
#include <string>

namespace Engine::Audio {

struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    std::size_t frames = 0;  // samples per channel

    double Seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// The format of a WAV file's bytes. Throws std::invalid_argument saying what is wrong.
WavInfo ReadWavInfo(const std::string& bytes);

}  // namespace Engine::Audio
