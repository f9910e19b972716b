/*
 * Turns messages heard on the bus into sound effects, and starts the music. On creation each clip
 * name is resolved once to an id, and one subscription per message type maps a message to an
 * effect or to none. From then on a message runs through its mapping to Play, which drops the
 * effect when the same one started too recently. An Effect's numeric value indexes the clip names,
 * the ids and the last start times alike, so the enum and Clips must keep the same order.
 */
#include "flow/sound/GameSounds.h"

#include <optional>

#include "engine/audio/SoundBank.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/RuleReport.h"
#include "engine/log/Log.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/GameEventsMessages.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"

namespace Quib::Sound {

using Engine::Audio::SoundSystem;

void GameSounds::Register(Engine::TypeRegistry& types) {
    types.Component<GameSounds>("GameSounds")
        .Field("bank", &GameSounds::bank)
        .Field("music", &GameSounds::music)
        .Field("minInterval", &GameSounds::minInterval, Engine::AtLeast{0})
        .Rule(&GameSounds::Validate);
}

void GameSounds::Validate(Engine::RuleReport& report) const {
    if (!bank) {
        report.Problem("bank", "no sound bank");
        return;
    }
    // The first missing clip ends the check, so a bank that lacks several reports them one run at
    // a time, and the music is looked at only once every effect is found.
    for (std::string_view clip : Clips) {
        if (!bank->Find(clip)) {
            report.Problem("bank", "the sound bank " + bank->Path() + " has no clip '" + std::string(clip) + "'");
            return;
        }
    }
    if (!music.empty() && !bank->Find(music)) report.Problem("music", "the sound bank " + bank->Path() + " has no music clip '" + music + "'");
}

template <class M, class Pick>
void GameSounds::Hear(Pick pick) {
    // The handler captures `this`, so its subscription is kept in the component's own Disposables.
    // An empty result from `pick` means that this message makes no sound.
    Disposables().Add(Zelmaron::MessageExtension::Receive<M>().Subscribe([this, pick](const M& message) {
        if (const std::optional<Effect> effect = pick(message)) Play(*effect);
    }));
}

void GameSounds::OnCreate() {
    sounds_ = &GetRuntime().GetSystem<SoundSystem>();
    sounds_->Preload(bank);
    for (std::size_t i = 0; i < kEffects; ++i) {
        ids_[i] = sounds_->Find(Clips[i]);
        if (ids_[i] == SoundSystem::kNoSound) {
            Engine::Log::Errorf("GameSounds on '{}': no clip '{}'; that event stays silent", GetGameObject().Name(), Clips[i]);
        }
        // Far enough in the past that the first request of each effect passes the interval test,
        // even at time 0.
        lastPlayed_[i] = -1.0e9;
    }
    using Opt = std::optional<Effect>;
    Hear<Code::Quib::GameEvents::Messages::TapToPlayEndedMessage>([](const auto&) { return Opt(Effect::Tap); });
    Hear<Collectibles::Message::AddCoinsMessage>([](const auto& m) { return m.Value > 0 ? Opt(Effect::PickUp) : Opt(); });
    Hear<Collectibles::Message::ThreadCollectedMessage>([](const auto&) { return Opt(Effect::PickUp); });
    Hear<Interactive::Message::GateEnteredMessage>(
        [](const auto& m) { return Opt(m.Gain() ? Effect::PlusGate : Effect::MinusGate); });
    Hear<Interactive::Message::ObstacleHitMessage>([](const auto&) { return Opt(Effect::Obstacle); });
    Hear<Hero::Message::ThreadPieceLaidMessage>([](const auto&) { return Opt(Effect::Thread); });
    Hear<Hero::Message::HeroOnRopeMessage>([](const auto& m) { return m.HasEnteredRope() ? Opt(Effect::Rope) : Opt(); });
    Hear<Zelmaron::Service::Message::EndGameMessage>([](const auto& m) { return Opt(m.IsWin() ? Effect::Win : Effect::Lose); });
}

void GameSounds::OnStart() {
    if (!music.empty()) sounds_->PlayMusic(sounds_->Find(music));
}

void GameSounds::Play(Effect effect) {
    const auto i = static_cast<std::size_t>(effect);
    const double now = GetRuntime().GetTime().UnscaledSinceStart();
    // Unscaled time keeps the interval the same in slow motion. A dropped request leaves the
    // stored time alone: with 0.06 and a start at 1.00, a request at 1.04 is dropped but one at
    // 1.07 plays.
    if (now - lastPlayed_[i] < minInterval) return;
    lastPlayed_[i] = now;
    sounds_->Play(ids_[i]);
}

}  // namespace Quib::Sound
