#include "engine/audio/Vorbis.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace Engine::Audio {

bool IsOgg(const std::string& bytes) { return bytes.compare(0, 4, "OggS") == 0; }

std::vector<std::int16_t> DecodeVorbis(const std::string& bytes, SoundInfo& info) {
    if (!IsOgg(bytes)) throw std::invalid_argument("not an Ogg file (no OggS header)");
    int channels = 0;
    int rate = 0;
    short* raw = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &channels, &rate, &raw);
    const std::unique_ptr<short, decltype(&std::free)> owned(raw, &std::free);
    if (frames < 0 || !raw) throw std::invalid_argument("not a readable Ogg Vorbis stream");
    if (frames == 0) throw std::invalid_argument("the Ogg Vorbis stream holds no samples");
    if (channels < 1 || channels > 2) throw std::invalid_argument("only mono and stereo are supported");
    if (rate < 8000 || rate > 48000) {
        throw std::invalid_argument("sample rate " + std::to_string(rate) + " Hz is outside 8000..48000");
    }
    info = SoundInfo{rate, channels, static_cast<std::size_t>(frames)};
    return std::vector<std::int16_t>(raw, raw + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
}

SoundInfo ReadVorbisInfo(const std::string& bytes) {
    SoundInfo info;
    DecodeVorbis(bytes, info);
    return info;
}

}  // namespace Engine::Audio
