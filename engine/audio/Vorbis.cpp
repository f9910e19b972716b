#include "engine/audio/Vorbis.h"

#include <algorithm>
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

namespace {

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// An Ogg page whose header starts at `at`: where its body starts and ends, its granule position and
// its stream's serial number; false when no whole page header is there.
struct OggPage {
    std::size_t body = 0;
    std::size_t end = 0;
    std::int64_t granule = 0;
    std::uint32_t serial = 0;
};

bool PageAt(const std::string& bytes, std::size_t at, OggPage& page) {
    constexpr std::size_t kHeader = 27;
    if (at + kHeader > bytes.size() || bytes.compare(at, 4, "OggS") != 0 || bytes[at + 4] != 0) return false;
    const auto segments = static_cast<unsigned char>(bytes[at + 26]);
    if (at + kHeader + segments > bytes.size()) return false;
    std::size_t length = 0;
    for (std::size_t i = 0; i < segments; ++i) length += static_cast<unsigned char>(bytes[at + kHeader + i]);
    page.body = at + kHeader + segments;
    page.end = page.body + length;
    page.granule = static_cast<std::int64_t>(Le32(bytes, at + 6) | (std::uint64_t{Le32(bytes, at + 10)} << 32));
    page.serial = Le32(bytes, at + 14);
    return page.end <= bytes.size();
}

bool VorbisPacket(const std::string& bytes, const OggPage& page, char type) {
    return page.end - page.body >= 7 && bytes[page.body] == type && bytes.compare(page.body + 1, 6, "vorbis") == 0;
}

}  // namespace

// The identification header of the first page, a comment header beginning the second, and the
// length from the last page's granule position: no codebook is set up, no audio decoded.
SoundInfo ReadVorbisInfo(const std::string& bytes) {
    if (!IsOgg(bytes)) throw std::invalid_argument("not an Ogg file (no OggS header)");
    const std::invalid_argument unreadable("not a readable Ogg Vorbis stream");
    OggPage first, second;
    // The identification packet is 30 bytes: type, "vorbis", version 0, channels, rate, bit rates,
    // block sizes, framing bit.
    if (!PageAt(bytes, 0, first) || first.end - first.body < 30 || !VorbisPacket(bytes, first, '\x01') ||
        Le32(bytes, first.body + 7) != 0 || (bytes[first.body + 29] & 1) == 0)
        throw unreadable;
    if (!PageAt(bytes, first.end, second) || second.serial != first.serial || !VorbisPacket(bytes, second, '\x03'))
        throw unreadable;
    const int channels = static_cast<unsigned char>(bytes[first.body + 11]);
    const auto rate = static_cast<int>(std::min<std::uint32_t>(Le32(bytes, first.body + 12), 1u << 30));
    // The last page of the stream carries its length in samples.
    std::int64_t granule = -1;
    for (std::size_t at = bytes.rfind("OggS"); at != std::string::npos && granule < 0; at = at ? bytes.rfind("OggS", at - 1) : std::string::npos) {
        OggPage page;
        if (PageAt(bytes, at, page) && page.serial == first.serial) granule = page.granule;
    }
    Check(channels, rate, granule > 0 ? static_cast<std::size_t>(granule) : 0);
    return SoundInfo{rate, channels, static_cast<std::size_t>(granule)};
}

}  // namespace Engine::Audio
