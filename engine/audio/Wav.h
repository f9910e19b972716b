#pragma once
// Sound files as RIFF WAVE, 16-bit integer PCM, mono or stereo, 8 to 48 kHz: reading checks the
// bytes so that a bad file is refused at load, with or without an audio device; writing wraps
// decoded samples for a back end that takes WAV files.
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/SoundInfo.h"

namespace Engine::Audio {

// The format of a WAV file's bytes. Throws std::invalid_argument saying what is wrong.
SoundInfo ReadWavInfo(const std::string& bytes);

// A WAV file of interleaved 16-bit `samples` in the format of `info`.
std::string WavOf(std::span<const std::int16_t> samples, const SoundInfo& info);

}  // namespace Engine::Audio
