// The browser's mixer: Web Audio, driven from the page (Module.skeinAudio). The browser decodes
// each clip itself (decodeAudioData, asynchronously: a clip plays once it is decoded). Browsers
// start an audio context suspended until the page is touched, so the first tap or key resumes
// it; a hidden page suspends it (the music holds its place) and a shown one resumes it. Effects
// overlap on at most kVoices sources (the oldest is cut); the music loops on a source of its own.
// Muting silences the master gain, stops the effects and keeps the music's place for unmuting.
#include <emscripten.h>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/log/Log.h"

// The audio context and its graph; 0 when the browser has no Web Audio.
EM_JS(int, skein_audio_open, (int voices), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    const context = new Context();
    const master = context.createGain();
    master.connect(context.destination);
    const audio = Module.skeinAudio = {
        context, master, voices, buffers: [], playing: [], music: -1, musicSource: null, musicOffset: 0, musicStart: 0,
        muted: false, unlocked: false,
        startMusic() {
            const buffer = audio.buffers[audio.music];
            if (audio.muted || audio.musicSource || !buffer) return;
            const source = context.createBufferSource();
            source.buffer = buffer;
            source.loop = true;
            source.connect(master);
            const offset = audio.musicOffset % buffer.duration;
            source.start(0, offset);
            audio.musicStart = context.currentTime - offset;
            audio.musicSource = source;
        },
        stopMusic() {
            if (!audio.musicSource) return;
            audio.musicOffset = context.currentTime - audio.musicStart;
            audio.musicSource.stop();
            audio.musicSource.disconnect();
            audio.musicSource = null;
        },
    };
    const resume = () => {
        if (document.hidden) return;
        audio.unlocked = true;
        if (context.state !== 'running') context.resume().catch(() => {});
    };
    for (const type of ['pointerdown', 'touchend', 'keydown']) window.addEventListener(type, resume, true);
    document.addEventListener('visibilitychange', () => {
        if (document.hidden) context.suspend().catch(() => {});
        else if (audio.unlocked) context.resume().catch(() => {});
    });
    return context.sampleRate;
});

EM_JS(void, skein_audio_load, (int handle, const char* name, const void* bytes, int size), {
    const audio = Module.skeinAudio;
    const clip = UTF8ToString(name);
    audio.context.decodeAudioData(HEAPU8.slice(bytes, bytes + size).buffer).then((buffer) => {
        audio.buffers[handle] = buffer;
        if (audio.music === handle) audio.startMusic();
    }, (error) => err("audio: the browser cannot decode '" + clip + "' (" + error + ")"));
});

EM_JS(void, skein_audio_play, (int handle), {
    const audio = Module.skeinAudio;
    const buffer = audio.buffers[handle];
    if (audio.muted || !buffer || !audio.unlocked) return;
    if (audio.playing.length >= audio.voices) audio.playing.shift().stop();
    const source = audio.context.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.master);
    source.onended = () => {
        source.disconnect();
        const at = audio.playing.indexOf(source);
        if (at >= 0) audio.playing.splice(at, 1);
    };
    audio.playing.push(source);
    source.start();
});

EM_JS(void, skein_audio_music, (int handle), {
    const audio = Module.skeinAudio;
    audio.stopMusic();
    audio.music = handle;
    audio.musicOffset = 0;
    audio.startMusic();
});

EM_JS(void, skein_audio_mute, (int muted), {
    const audio = Module.skeinAudio;
    audio.muted = muted !== 0;
    audio.master.gain.value = audio.muted ? 0 : 1;
    if (audio.muted) {
        audio.playing.splice(0).forEach((source) => source.stop());
        audio.stopMusic();
    } else {
        audio.startMusic();
    }
});

namespace Engine::Audio {

namespace {

constexpr int kVoices = 15;  // effects at once, as on the desktop

class WebAudioMixer final : public Mixer {
public:
    Handle Load(const SoundClip& clip) override {
        const Handle handle = next_++;
        skein_audio_load(handle, clip.name.c_str(), clip.bytes.data(), static_cast<int>(clip.bytes.size()));
        return handle;
    }
    void Play(Handle effect) override {
        if (effect >= 0) skein_audio_play(effect);
    }
    void PlayMusic(Handle music) override { skein_audio_music(music); }
    void SetMuted(bool muted) override { skein_audio_mute(muted ? 1 : 0); }
    std::string_view Name() const override { return "Web Audio"; }

private:
    Handle next_ = 0;
};

}  // namespace

std::unique_ptr<Mixer> OpenDeviceMixer() {
    const int rate = skein_audio_open(kVoices);
    if (rate == 0) {
        Log::Info("audio: this browser has no Web Audio; the game goes on without sound");
        return nullptr;
    }
    Log::Infof("audio: opened (Web Audio, {} Hz)", rate);
    return std::make_unique<WebAudioMixer>();
}

}  // namespace Engine::Audio
