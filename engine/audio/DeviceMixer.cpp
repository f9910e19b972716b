/*
 * Plays clips through SDL_mixer, with voice 0 kept for the music and voices 1 to 15 shared by the
 * effects. OpenDeviceMixer starts SDL audio, then the mixer, then lays out the voices, and hands
 * over a DeviceMixer whose destructor closes it all again. Load turns a clip into a chunk and
 * returns its index in chunks_, the handle that Play and PlayMusic take. While muted, new effects
 * are dropped but music is only paused.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

#include "engine/audio/Mixer.h"
#include <exception>
#include <string>

#include "engine/audio/SoundBank.h"
#include "engine/audio/Vorbis.h"
#include "engine/audio/Wav.h"
#include "engine/log/Log.h"

namespace Engine::Audio {

namespace {

constexpr int kVoices = 16;     // effects at once, the music's voice included
constexpr int kMusicVoice = 0;  // reserved, so effects never take it
constexpr int kEffectGroup = 1;

class DeviceMixer final : public Mixer {
public:
    ~DeviceMixer() override {
        // Voices stop before their chunks are freed, and the chunks go while the mixer is still
        // open; the audio subsystem is released last.
        Mix_HaltChannel(-1);
        for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Handle Load(const SoundClip& clip) override {
        // A compressed clip is decoded here and handed over as the WAV file of its samples.
        std::string decoded;
        if (clip.encoding == SoundClip::Encoding::Vorbis) {
            try {
                SoundInfo info;
                // Both arguments are evaluated before WavOf's body runs, so it sees the info that
                // DecodeVorbis filled in.
                decoded = WavOf(DecodeVorbis(clip.bytes, info), info);
            } catch (const std::exception& e) {
                Log::Errorf("audio: cannot decode '{}' ({}): {}", clip.name, clip.file, e.what());
                return kNone;
            }
        }
        const std::string& wav = decoded.empty() ? clip.bytes : decoded;
        // The stream reads wav in place, so the string must live until the load returns; the 1
        // below makes Mix_LoadWAV_RW close the stream itself.
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Log::Errorf("audio: cannot decode '{}' ({}): {}", clip.name, clip.file, Mix_GetError());
            return kNone;
        }
        chunks_.push_back(chunk);
        return static_cast<Handle>(chunks_.size() - 1);
    }

    void Play(Handle effect) override {
        if (muted_ || !Valid(effect)) return;
        // With every voice busy the one playing longest is cut for the new sound.
        if (Mix_PlayChannel(-1, chunks_[effect], 0) < 0) {
            const int oldest = Mix_GroupOldest(kEffectGroup);
            if (oldest >= 0) Mix_PlayChannel(oldest, chunks_[effect], 0);
        }
    }

    void PlayMusic(Handle music) override {
        Mix_HaltChannel(kMusicVoice);
        if (!Valid(music)) return;
        // A chunk looped on its voice wraps sample-exactly, so a seamless clip loops seamlessly.
        Mix_PlayChannel(kMusicVoice, chunks_[music], -1);
        // Starting a voice clears its pause, so the pause has to follow the start.
        if (muted_) Mix_Pause(kMusicVoice);
    }

    void SetMuted(bool muted) override {
        muted_ = muted;
        if (muted) {
            Mix_Pause(kMusicVoice);
            for (int voice = kMusicVoice + 1; voice < kVoices; ++voice) Mix_HaltChannel(voice);
        } else {
            Mix_Resume(kMusicVoice);
        }
    }

    std::string_view Name() const override { return driver_; }

    void SetDriver(const char* driver) { driver_ = driver ? driver : "unknown"; }

private:
    bool Valid(Handle h) const { return h >= 0 && static_cast<std::size_t>(h) < chunks_.size(); }

    std::vector<Mix_Chunk*> chunks_;
    // A view, not a copy: the text given to SetDriver must outlive the calls to Name.
    std::string_view driver_;
    bool muted_ = false;
};

}  // namespace

std::unique_ptr<Mixer> OpenDeviceMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warningf("audio: no audio device ({}); the game goes on without sound", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warningf("audio: the mixer did not open ({}); the game goes on without sound", Mix_GetError());
        // No DeviceMixer exists yet to release the subsystem, so this path does it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kVoices);
    Mix_ReserveChannels(kMusicVoice + 1);
    // Mix_GroupOldest searches only this group, voices 1 to 15, so making room for an effect never
    // cuts the music.
    Mix_GroupChannels(kMusicVoice + 1, kVoices - 1, kEffectGroup);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    auto mixer = std::make_unique<DeviceMixer>();
    mixer->SetDriver(SDL_GetCurrentAudioDriver());
    Log::Infof("audio: opened ({} driver, {} Hz, {} channels)", mixer->Name(), rate, channels);
    return mixer;
}

}  // namespace Engine::Audio
