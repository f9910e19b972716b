/*
 * Keeps the game's sounds in one list and passes play requests to the current mixer. Preload
 * appends a bank's clips, and a clip's index in that list is its SoundId, which stays the same
 * when UseMixer swaps the back end; only the mixer's handles are renewed. Play counts and the
 * chosen music live here, so they survive a swap too.
 */
#include "engine/audio/components/SoundSystem.h"

#include <algorithm>

#include "engine/audio/SoundBank.h"

namespace Engine::Audio {

// Starting with the null mixer means mixer_ is never null, so no call has to test it.
SoundSystem::SoundSystem(Runtime& runtime) : System(runtime), mixer_(std::make_unique<NullMixer>()) {}

void SoundSystem::UseMixer(std::unique_ptr<Mixer> mixer) {
    mixer_ = mixer ? std::move(mixer) : std::make_unique<NullMixer>();
    // Mute is set before the music starts, so a muted game stays silent through the swap.
    mixer_->SetMuted(muted_);
    // Old handles mean nothing to the new mixer, so all are replaced before any is played.
    for (Sound& sound : sounds_) sound.handle = mixer_->Load(*sound.clip);
    if (music_ != kNoSound) mixer_->PlayMusic(sounds_[music_].handle);
}

void SoundSystem::Preload(std::shared_ptr<const SoundBank> bank) {
    if (!bank || std::find(banks_.begin(), banks_.end(), bank) != banks_.end()) return;
    sounds_.reserve(sounds_.size() + bank->Clips().size());
    // Each Sound points into the bank's clips; the shared pointer stored in banks_ keeps them
    // alive.
    for (const SoundClip& clip : bank->Clips()) sounds_.push_back(Sound{&clip, mixer_->Load(clip)});
    banks_.push_back(std::move(bank));
}

SoundSystem::SoundId SoundSystem::Find(std::string_view name) const {
    for (std::size_t i = 0; i < sounds_.size(); ++i) {
        if (sounds_[i].clip->name == name) return static_cast<SoundId>(i);
    }
    return kNoSound;
}

void SoundSystem::Play(SoundId effect) {
    if (muted_ || !Valid(effect)) return;
    Sound& sound = sounds_[effect];
    // Counted even if the mixer could not load the clip and its handle is kNone.
    ++sound.played;
    ++played_;
    mixer_->Play(sound.handle);
}

void SoundSystem::PlayMusic(SoundId music) {
    if (!Valid(music)) music = kNoSound;
    if (music == music_) return;
    music_ = music;
    mixer_->PlayMusic(music == kNoSound ? Mixer::kNone : sounds_[music].handle);
}

void SoundSystem::SetMuted(bool muted) {
    if (muted == muted_) return;
    muted_ = muted;
    mixer_->SetMuted(muted);
}

long SoundSystem::PlayCount(SoundId effect) const {
    return Valid(effect) ? sounds_[effect].played : 0;
}

}  // namespace Engine::Audio
