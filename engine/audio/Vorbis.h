#pragma once
// Ogg Vorbis sound files, the game's compressed clips: mono or stereo, 8 to 48 kHz. A load reads a
// clip's headers and length from its pages, without decoding: what plays a clip decodes it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/SoundInfo.h"

namespace Engine::Audio {

// Whether the bytes start an Ogg stream ("OggS").
bool IsOgg(const std::string& bytes);

// The format of an Ogg Vorbis file's bytes, from its Ogg pages. Throws std::invalid_argument saying
// what is wrong.
SoundInfo ReadVorbisInfo(const std::string& bytes);

// The interleaved 16-bit samples of an Ogg Vorbis file; `info` receives their format. Throws
// std::invalid_argument as ReadVorbisInfo.
std::vector<std::int16_t> DecodeVorbis(const std::string& bytes, SoundInfo& info);

}  // namespace Engine::Audio
