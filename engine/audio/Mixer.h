#pragma once
// The back end that makes sound: clips are loaded once (decoded into the device's format) and
// played by handle, so that playing allocates nothing. Effects overlap on free voices (the
// oldest gives way when all are busy); one music clip loops on a voice of its own.
#include <memory>
#include <string_view>

namespace Engine::Audio {

struct SoundClip;

class Mixer {
public:
    using Handle = int;
    static constexpr Handle kNone = -1;

    virtual ~Mixer() = default;
    // Decodes the clip for playing; kNone (logged) when the back end cannot use it.
    virtual Handle Load(const SoundClip& clip) = 0;
    virtual void Play(Handle effect) = 0;
    // Loops `music` from its start, replacing the music playing (kNone: silence).
    virtual void PlayMusic(Handle music) = 0;
    // Muted: effects already playing stop, the music holds its place until unmuted.
    virtual void SetMuted(bool muted) = 0;
    // "null" or the device driver's name.
    virtual std::string_view Name() const = 0;
};

// Plays nothing: `skein sim`, tests, and hosts without an audio device.
class NullMixer final : public Mixer {
public:
    Handle Load(const SoundClip&) override { return next_++; }
    void Play(Handle) override {}
    void PlayMusic(Handle) override {}
    void SetMuted(bool) override {}
    std::string_view Name() const override { return "null"; }

private:
    Handle next_ = 0;
};

// The audio device's mixer, opened at its default output; null when there is none (or no mixer
// in this build). Either way the outcome is logged once: "audio: opened ..." or why not.
std::unique_ptr<Mixer> OpenDeviceMixer();

}  // namespace Engine::Audio
