#pragma once
// The game's sound effects and music: one clip of the `bank` per game event heard on the bus,
// and the `music` clip looped from the first frame (going on across scene loads). The same effect
// restarts at most every `minInterval` seconds of real time, so a fast run of thread pieces
// ticks instead of piling up. The bank must hold every clip named in Clips (a content rule).
#include <array>
#include <string>
#include <string_view>

#include "engine/audio/components/SoundSystem.h"
#include "engine/core/Component.h"
#include "engine/io/Asset.h"

namespace Engine {
class RuleReport;
class TypeRegistry;
namespace Audio {
class SoundBank;
}
}  // namespace Engine

namespace Quib::Sound {

class GameSounds final : public Engine::Component {
public:
    enum class Effect { Tap, PickUp, PlusGate, MinusGate, Obstacle, Thread, Rope, Win, Lose, Count };
    static constexpr std::size_t kEffects = static_cast<std::size_t>(Effect::Count);
    // The bank's clip of each effect, in the order of Effect.
    static constexpr std::array<std::string_view, kEffects> Clips = {"tap",      "pickUp", "plusGate", "minusGate", "obstacle",
                                                                    "thread",   "rope",   "win",      "lose"};

    static void Register(Engine::TypeRegistry& types);
    // Every effect has its clip in the bank (the game plays a missing one silently).
    void Validate(Engine::RuleReport& report) const;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    template <class M, class Pick>
    void Hear(Pick pick);
    void Play(Effect effect);

    Engine::AssetRef<Engine::Audio::SoundBank> bank;
    std::string music = "music";
    float minInterval = 0.06f;

    Engine::Audio::SoundSystem* sounds_ = nullptr;
    std::array<Engine::Audio::SoundSystem::SoundId, kEffects> ids_{};
    std::array<double, kEffects> lastPlayed_{};
};

}  // namespace Quib::Sound
