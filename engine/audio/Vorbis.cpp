#include "engine/audio/Vorbis.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace Engine::Audio {

namespace {

// The decoder fills a table shared by every stream when it opens one: runtimes on several
// threads open their clips one at a time.
std::mutex& DecoderLock() {
    static std::mutex lock;
    return lock;
}

void Check(int channels, int rate, std::size_t frames) {
    if (frames == 0) throw std::invalid_argument("the Ogg Vorbis stream holds no samples");
    if (channels < 1 || channels > 2) throw std::invalid_argument("only mono and stereo are supported");
    if (rate < 8000 || rate > 48000) {
        throw std::invalid_argument("sample rate " + std::to_string(rate) + " Hz is outside 8000..48000");
    }
}

}  // namespace

bool IsOgg(const std::string& bytes) { return bytes.compare(0, 4, "OggS") == 0; }

std::vector<std::int16_t> DecodeVorbis(const std::string& bytes, SoundInfo& info) {
    if (!IsOgg(bytes)) throw std::invalid_argument("not an Ogg file (no OggS header)");
    int channels = 0;
    int rate = 0;
    short* raw = nullptr;
    int frames = 0;
    {
        const std::lock_guard lock(DecoderLock());
        frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                                          &channels, &rate, &raw);
    }
    const std::unique_ptr<short, decltype(&std::free)> owned(raw, &std::free);
    if (frames < 0 || !raw) throw std::invalid_argument("not a readable Ogg Vorbis stream");
    Check(channels, rate, static_cast<std::size_t>(frames));
    info = SoundInfo{rate, channels, static_cast<std::size_t>(frames)};
    return std::vector<std::int16_t>(raw, raw + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
}

// The stream's headers and its length from its last page, without decoding its audio.
SoundInfo ReadVorbisInfo(const std::string& bytes) {
    if (!IsOgg(bytes)) throw std::invalid_argument("not an Ogg file (no OggS header)");
    const std::lock_guard lock(DecoderLock());
    int error = 0;
    stb_vorbis* stream =
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), &error, nullptr);
    if (!stream) throw std::invalid_argument("not a readable Ogg Vorbis stream");
    const std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> owned(stream, &stb_vorbis_close);
    const stb_vorbis_info header = stb_vorbis_get_info(stream);
    const std::size_t frames = stb_vorbis_stream_length_in_samples(stream);
    Check(header.channels, static_cast<int>(header.sample_rate), frames);
    return SoundInfo{static_cast<int>(header.sample_rate), header.channels, frames};
}

}  // namespace Engine::Audio
