#pragma once
// The runtime's sound: the clips of the sound banks the game preloads, played by id through the
// mixer (the null one until a host with an audio device gives its own), the looping music, and
// the mute switch. Playing allocates nothing; it is counted per clip whatever the back end, so
// runs without a device still show what sounded.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/System.h"

namespace Engine::Audio {

class SoundBank;
struct SoundClip;

class SoundSystem final : public System {
public:
    static constexpr SystemSlot Slot = SystemSlot::Audio;
    using SoundId = int;
    static constexpr SoundId kNoSound = -1;

    explicit SoundSystem(Runtime& runtime);

    // Replaces the back end (null: the null mixer); what was preloaded is loaded into the new one
    // and the music goes on from its start.
    void UseMixer(std::unique_ptr<Mixer> mixer);
    std::string_view MixerName() const { return mixer_->Name(); }

    // Loads every clip of the bank into the mixer, once per bank.
    void Preload(std::shared_ptr<const SoundBank> bank);
    // A preloaded clip by name (the first bank that has it); kNoSound when there is none.
    SoundId Find(std::string_view name) const;

    // Nothing while muted.
    void Play(SoundId effect);
    // Loops `music`; asking again for the music already playing keeps it going (across scene loads).
    void PlayMusic(SoundId music);
    SoundId Music() const { return music_; }

    void SetMuted(bool muted);
    bool Muted() const { return muted_; }

    // Effects played (muted requests are not), in all and by clip.
    long EffectsPlayed() const { return played_; }
    long PlayCount(SoundId effect) const;

private:
    struct Sound {
        const SoundClip* clip;
        Mixer::Handle handle;
        long played = 0;
    };

    bool Valid(SoundId id) const { return id >= 0 && static_cast<std::size_t>(id) < sounds_.size(); }

    std::vector<std::shared_ptr<const SoundBank>> banks_;
    // Declared after the banks, so it goes before the bytes it may still read.
    std::unique_ptr<Mixer> mixer_;
    std::vector<Sound> sounds_;
    SoundId music_ = kNoSound;
    long played_ = 0;
    bool muted_ = false;
};

}  // namespace Engine::Audio
