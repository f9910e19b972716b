#include "engine/audio/Mixer.h"
#include "engine/log/Log.h"

namespace Engine::Audio {

// The browser build has no mixer library: it plays silently.
std::unique_ptr<Mixer> OpenDeviceMixer() {
    Log::Info("audio: this build has no mixer; the game goes on without sound");
    return nullptr;
}

}  // namespace Engine::Audio
