// Sound files (WAV and Ogg Vorbis) read and checked, refused at load with what is wrong and where, and the sound system's contract with
// its mixer: clips loaded once, plays counted, muting, the music kept going, a new mixer taking over.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "engine/audio/Vorbis.h"
#include "engine/audio/Wav.h"
#include "engine/audio/components/AudioComponents.h"
#include "engine/audio/components/SoundSystem.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/AssetDatabase.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::Audio::Mixer;
using Engine::Audio::SoundBank;
using Engine::Audio::SoundSystem;

// Little-endian, as RIFF requires, whatever the host's byte order. The shift binds tighter than
// the mask: 22050 is 0x5622 and gives the bytes 22 56 00 00.
std::string U32(std::uint32_t v) { return {char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff), char(v >> 24 & 0xff)}; }
std::string U16(std::uint16_t v) { return {char(v & 0xff), char(v >> 8 & 0xff)}; }
// The size field holds the length without padding, and an odd body is followed by one zero byte it
// doesn't count: "abc" is stored with size 3 but takes 4 bytes after the 8-byte chunk header.
std::string Chunk(const std::string& id, const std::string& body) {
    return id + U32(static_cast<std::uint32_t>(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}
std::string Fmt(std::uint16_t encoding, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    // Bytes per frame, one sample for each channel: 2 channels of 16 bits make 4, and at 44100 Hz
    // a byte rate of 176400.
    const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
    return Chunk("fmt ", U16(encoding) + U16(channels) + U32(rate) + U32(rate * block) + U16(block) + U16(bits));
}
// The RIFF size covers the "WAVE" tag and the chunks, but not the 8 bytes of "RIFF" and the size
// itself; hence the 4.
std::string Riff(const std::string& chunks) { return "RIFF" + U32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks; }
// Two bytes a frame after 44 bytes of headers (12 for RIFF, 24 for the format chunk, 8 for the
// data chunk's header), so the default 100 frames make a file of 244 bytes.
std::string MonoWav(std::size_t frames = 100) { return Riff(Fmt(1, 1, 22050, 16) + Chunk("data", std::string(frames * 2, '\x01'))); }

TEST(Wav, ReadsTheFormatOfPcmFilesWalkingOtherChunks) {
    const auto mono = Engine::Audio::ReadWavInfo(MonoWav(2205));
    EXPECT_EQ(mono.sampleRate, 22050);
    EXPECT_EQ(mono.channels, 1);
    EXPECT_EQ(mono.frames, 2205u);
    EXPECT_DOUBLE_EQ(mono.Seconds(), 0.1);
    // An odd-sized chunk before the data is padded to an even size.
    const auto stereo = Engine::Audio::ReadWavInfo(Riff(Fmt(1, 2, 44100, 16) + Chunk("LIST", "abc") + Chunk("data", std::string(16, '\0'))));
    EXPECT_EQ(stereo.channels, 2);
    // 16 bytes at 4 bytes a frame. Reading the size of the odd chunk without its padding would
    // miss the start of the data chunk by one byte.
    EXPECT_EQ(stereo.frames, 4u);
}

TEST(Wav, RefusesWhatIsNotPlainPcmSayingWhy) {
    const std::string data = Chunk("data", std::string(8, '\0'));
    // Each row spoils one thing and leaves the rest valid, so that the message can only come from
    // that check. The three-channel row, for instance, has 12 bytes of data, two whole frames of 6
    // bytes, and the row cut short declares 1000 bytes but holds 2.
    const struct {
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"", "no RIFF WAVE header"},
        {"RIFF" + U32(4) + "WAVX", "no RIFF WAVE header"},
        {Riff(Fmt(3, 1, 22050, 32) + data), "16-bit integer PCM"},
        {Riff(Fmt(1, 1, 22050, 8) + data), "16-bit integer PCM"},
        {Riff(Fmt(1, 3, 22050, 16) + Chunk("data", std::string(12, '\0'))), "mono and stereo"},
        {Riff(Fmt(1, 1, 96000, 16) + data), "96000 Hz is outside"},
        {Riff(data + Fmt(1, 1, 22050, 16)), "before the format chunk"},
        {Riff(Fmt(1, 1, 22050, 16) + Chunk("data", std::string(3, '\0'))), "no whole samples"},
        {Riff(Fmt(1, 1, 22050, 16) + "data" + U32(1000) + "ab"), "runs past the end"},
        {Riff(Fmt(1, 1, 22050, 16)), "no data chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        try {
            Engine::Audio::ReadWavInfo(c.bytes);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

// A clip the game ships, encoded by scripts/make_sounds.py.
std::string ShippedOgg(const std::string& name) {
    // Binary mode keeps the bytes unchanged on platforms that translate line ends. A file that
    // can't be opened gives an empty string here, not an exception.
    std::ifstream in(std::string(SKEIN_SOURCE_DIR) + "/assets/sounds/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The decoded samples, written as WAV, read back as the same clip: what the device mixer loads.
TEST(Vorbis, DecodesAShippedClipIntoTheSamplesOfAWavFile) {
    const std::string ogg = ShippedOgg("tap.ogg");
    ASSERT_TRUE(Engine::Audio::IsOgg(ogg));
    Engine::Audio::SoundInfo info;
    const auto samples = Engine::Audio::DecodeVorbis(ogg, info);
    EXPECT_EQ(info.sampleRate, 22050);
    EXPECT_EQ(info.channels, 1);
    EXPECT_NEAR(info.Seconds(), 0.12, 0.01);
    // The sample count equals the frame count only because the clip is mono.
    EXPECT_EQ(samples.size(), info.frames);
    const auto wav = Engine::Audio::ReadWavInfo(Engine::Audio::WavOf(samples, info));
    EXPECT_EQ(wav.frames, info.frames);
    EXPECT_EQ(wav.sampleRate, info.sampleRate);
}

class Bank : public ::testing::Test {
protected:
    Bank() { Engine::Audio::RegisterComponents(types_); }
    // The clips go into the JSON unquoted, so a caller can pass a number or an array where an
    // object belongs. Each call overwrites bank.json and reads it through a database of its own,
    // which lets one test load many banks in turn. The returned bank is shared and outlives that
    // database.
    std::shared_ptr<SoundBank> Load(const std::string& clips) {
        assets_.Write("bank.json", R"({"type": "SoundBank", "clips": )" + clips + "}");
        Engine::AssetDatabase database(assets_.Path(), types_.Formats());
        return database.Load<SoundBank>("bank.json");
    }
    Engine::TypeRegistry types_;
    TestSupport::TempDir assets_;
};

TEST_F(Bank, LoadsEveryClipChecked) {
    assets_.Write("sounds/tap.wav", MonoWav(441));
    assets_.Write("sounds/music.ogg", ShippedOgg("music.ogg"));
    const auto bank = Load(R"({"tap": "sounds/tap.wav", "music": "sounds/music.ogg"})");
    ASSERT_EQ(bank->Clips().size(), 2u);
    ASSERT_NE(bank->Find("music"), nullptr);
    EXPECT_EQ(bank->Find("music")->encoding, Engine::Audio::SoundClip::Encoding::Vorbis);
    EXPECT_NEAR(bank->Find("music")->info.Seconds(), 16.0, 0.01);
    EXPECT_EQ(bank->Find("tap")->encoding, Engine::Audio::SoundClip::Encoding::Wav);
    // The clip keeps the whole file, headers included, not just the samples.
    EXPECT_EQ(bank->Find("tap")->bytes, MonoWav(441));
    EXPECT_EQ(bank->Find("win"), nullptr);
}

// The error names the bank, the clip's place in it and the sound file.
TEST_F(Bank, ABadClipIsAnErrorNamingTheBankTheClipAndTheFile) {
    assets_.Write("sounds/junk.wav", "RIFF\x10\0\0\0junk");
    // The first 50 bytes hold the 44 of headers and 6 of the 200 bytes that the data chunk
    // declares.
    assets_.Write("sounds/short.wav", MonoWav().substr(0, 50));
    // An Ogg page header over bytes that are no Vorbis stream.
    assets_.Write("sounds/junk.ogg", ShippedOgg("tap.ogg").substr(0, 28) + std::string(200, '\x5a'));
    const struct {
        std::string clips;
        std::string expected;
    } cases[] = {
        {R"({"tap": "sounds/none.wav"})", "bank.json: /clips/tap: sounds/none.wav: file not found"},
        {R"({"tap": "sounds/junk.wav"})", "bank.json: /clips/tap: sounds/junk.wav: not a WAV file"},
        {R"({"tap": "sounds/short.wav"})", "bank.json: /clips/tap: sounds/short.wav: the 'data' chunk runs past the end"},
        {R"({"tap": "sounds/junk.ogg"})", "bank.json: /clips/tap: sounds/junk.ogg: not a readable Ogg Vorbis stream"},
        {R"({"tap": "../outside.wav"})", "bank.json: /clips/tap: ../outside.wav: asset paths are relative"},
        {R"({"tap": 3})", "bank.json: /clips/tap: expected the path of a sound file"},
        {R"({})", "bank.json: /clips: expected an object"},
        {R"(["sounds/none.wav"])", "bank.json: /clips: expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clips);
        try {
            Load(c.clips);
            ADD_FAILURE() << "accepted";
        } catch (const Engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

// Writes what the system asks of it to a log the test keeps.
class RecordingMixer final : public Mixer {
public:
    // The log is held by reference, since the system takes ownership of the mixer while the test
    // still has to read what was written. It must stay alive for as long as calls can reach the
    // mixer.
    explicit RecordingMixer(std::vector<std::string>& log) : log_(log) {}
    Handle Load(const Engine::Audio::SoundClip& clip) override {
        log_.push_back("load " + clip.name);
        return next_++;
    }
    void Play(Handle h) override { log_.push_back("play " + std::to_string(h)); }
    void PlayMusic(Handle h) override { log_.push_back("music " + std::to_string(h)); }
    void SetMuted(bool muted) override { log_.push_back(muted ? "mute" : "unmute"); }
    std::string_view Name() const override { return "recording"; }

private:
    std::vector<std::string>& log_;
    // Handles count up from 10 in load order, so the log shows which clip a call was for: below,
    // music is loaded first and gets 10, tap gets 11.
    Handle next_ = 10;
};

TEST_F(Bank, TheSoundSystemLoadsOncePlaysCountsMutesAndHandsOverToANewMixer) {
    assets_.Write("sounds/tap.wav", MonoWav());
    // Both names share one file, yet each is loaded as a clip with its own handle.
    const auto bank = Load(R"({"music": "sounds/tap.wav", "tap": "sounds/tap.wav"})");
    TestSupport::TestWorld world;
    auto& sounds = world.Runtime().GetSystem<SoundSystem>();
    EXPECT_EQ(sounds.MixerName(), "null");
    std::vector<std::string> log;
    sounds.UseMixer(std::make_unique<RecordingMixer>(log));
    sounds.Preload(bank);
    sounds.Preload(bank);
    // The mute state reaches the mixer as soon as it is installed, before any clip. The second
    // Preload of the same bank adds no lines.
    EXPECT_EQ(log, (std::vector<std::string>{"unmute", "load music", "load tap"}));

    const auto tap = sounds.Find("tap"), music = sounds.Find("music");
    ASSERT_NE(tap, SoundSystem::kNoSound);
    EXPECT_EQ(sounds.Find("win"), SoundSystem::kNoSound);
    // Drops the loading lines, so the next comparison sees only what the plays and the muting
    // cause.
    log.clear();
    sounds.Play(tap);
    sounds.Play(SoundSystem::kNoSound);
    sounds.Play(99);
    sounds.PlayMusic(music);
    sounds.PlayMusic(music);  // already playing: it goes on
    sounds.SetMuted(true);
    sounds.Play(tap);
    // Neither kNoSound nor the unknown 99 reaches the mixer, nor does the second request for the
    // same music, nor the tap played while muted.
    EXPECT_EQ(log, (std::vector<std::string>{"play 11", "music 10", "mute"}));
    // The muted tap isn't counted either, and the effects total below leaves the music out.
    EXPECT_EQ(sounds.PlayCount(tap), 1);
    EXPECT_EQ(sounds.EffectsPlayed(), 1);

    std::vector<std::string> second;
    sounds.UseMixer(std::make_unique<RecordingMixer>(second));
    // The new mixer is brought to the current state in order: muted first, then the clips, then
    // the music that was playing, which needs its handle from the load. The music is passed on
    // even though the sound is muted.
    EXPECT_EQ(second, (std::vector<std::string>{"mute", "load music", "load tap", "music 10"}));
    sounds.SetMuted(false);
    sounds.Play(tap);
    EXPECT_EQ(second.back(), "play 11");
    // The count belongs to the system, not the mixer: one tap from before the change and one after
    // it.
    EXPECT_EQ(sounds.EffectsPlayed(), 2);
}

}  // namespace
