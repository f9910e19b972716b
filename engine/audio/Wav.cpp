/*
 * Reads the format of a WAV file and writes decoded samples out as one. ReadWavInfo walks the
 * chunks from byte 12, takes the format from "fmt " and the length from "data", and throws on
 * whatever it does not support. WavOf goes the other way, building a 44-byte header followed by
 * the samples. Both handle numbers byte by byte, low byte first, so the host's byte order does not
 * matter.
 */
#include "engine/audio/Wav.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace Engine::Audio {

namespace {

// The caller must have checked that four bytes exist at `at`. Going through unsigned char keeps
// bytes from 0x80 up from sign-extending: 44 AC 00 00 gives 0xAC44, 44100.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

SoundInfo ReadWavInfo(const std::string& bytes) {
    const std::string_view b(bytes);
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
        throw std::invalid_argument("not a WAV file (no RIFF WAVE header)");
    }
    SoundInfo info;
    bool haveFormat = false;
    std::size_t at = 12;
    // Chunks are walked with their declared sizes; a size that runs past the end is refused.
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const std::uint32_t size = U32(b, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body <= b.size(), so the subtraction cannot wrap, and no
        // sum with an untrusted size is needed.
        if (size > b.size() - body) throw std::invalid_argument("the '" + std::string(id) + "' chunk runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16) throw std::invalid_argument("the format chunk is too short");
            const std::uint16_t encoding = U16(b, body);
            info.channels = U16(b, body + 2);
            // A rate too large for int turns negative here and fails the range check below.
            info.sampleRate = static_cast<int>(U32(b, body + 4));
            const std::uint16_t bits = U16(b, body + 14);
            if (encoding != 1 || bits != 16) throw std::invalid_argument("only 16-bit integer PCM is supported");
            if (info.channels < 1 || info.channels > 2) throw std::invalid_argument("only mono and stereo are supported");
            if (info.sampleRate < 8000 || info.sampleRate > 48000) {
                throw std::invalid_argument("sample rate " + std::to_string(info.sampleRate) + " Hz is outside 8000..48000");
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) throw std::invalid_argument("the data chunk comes before the format chunk");
            // Two bytes per sample and channel: 176400 bytes of stereo make 44100 frames.
            const std::size_t frameBytes = static_cast<std::size_t>(info.channels) * 2;
            if (size == 0 || size % frameBytes != 0) throw std::invalid_argument("the data chunk holds no whole samples");
            info.frames = size / frameBytes;
            return info;
        }
        // Chunks are padded to an even length that their size leaves out: a body at 20 with size 5
        // puts the next chunk at 26.
        at = body + size + (size & 1u);
    }
    throw std::invalid_argument(haveFormat ? "no data chunk" : "no format chunk");
}

// Sizes come from `samples`; info.frames is not read. The RIFF size leaves out its own first 8
// bytes, hence 36 + dataBytes: 8 data bytes give 44 in a 52-byte file. At 44100 Hz stereo the byte
// rate is 176400 and a frame takes 4 bytes.
std::string WavOf(std::span<const std::int16_t> samples, const SoundInfo& info) {
    const auto u32 = [](std::uint32_t v) {
        return std::string{char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff), char(v >> 24 & 0xff)};
    };
    const auto u16 = [](std::uint16_t v) { return std::string{char(v & 0xff), char(v >> 8 & 0xff)}; };
    const auto channels = static_cast<std::uint16_t>(info.channels);
    const auto rate = static_cast<std::uint32_t>(info.sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF" + u32(36 + dataBytes) + "WAVEfmt " + u32(16) + u16(1) + u16(channels) + u32(rate) +
                      u32(rate * channels * 2) + u16(static_cast<std::uint16_t>(channels * 2)) + u16(16) + "data" +
                      u32(dataBytes);
    out.reserve(out.size() + dataBytes);
    for (const std::int16_t v : samples) out += u16(static_cast<std::uint16_t>(v));
    return out;
}

}  // namespace Engine::Audio
