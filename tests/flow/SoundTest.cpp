// The game's sounds on the shipped assets without an audio device (the null mixer counts what
// plays): each game event plays its clip, a shipped level's tape sounds its gates, obstacle, thread
// and end, and the mute toggle silences everything and is kept in the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <string>

#include "engine/audio/components/SoundSystem.h"
#include "engine/log/CaptureSink.h"
#include "flow/screens/GameScreen.h"
#include "flow/screens/MuteToggle.h"
#include "flow/sound/GameSounds.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"
#include "tests/flow/ScreensWorld.h"

namespace {

using Engine::Audio::SoundSystem;
using FlowTest::ScreensWorld;
using Quib::Sound::GameSounds;
using Zelmaron::MessageExtension;

// Plays so far of every effect clip that was played at least once.
std::map<std::string, long> Played(Engine::Runtime& runtime) {
    const auto& sounds = runtime.GetSystem<SoundSystem>();
    std::map<std::string, long> played;
    for (std::string_view clip : GameSounds::Clips) {
        if (const long n = sounds.PlayCount(sounds.Find(clip))) played[std::string(clip)] = n;
    }
    return played;
}

TEST(Sound, EachGameEventPlaysItsClipAndTheMusicLoops) {
    ScreensWorld world;
    const auto& sounds = world.Runtime().GetSystem<SoundSystem>();
    EXPECT_EQ(sounds.Music(), sounds.Find("music"));
    const struct {
        const char* event;
        std::function<void()> raise;
        const char* clip;  // null: silence
    } cases[] = {
        {"first tap", [&] { world.Tap(); }, "tap"},
        {"coins", [] { MessageExtension::Publish(Quib::Collectibles::Message::AddCoinsMessage(3)); }, "pickUp"},
        {"coins spent", [] { MessageExtension::Publish(Quib::Collectibles::Message::AddCoinsMessage(-3)); }, nullptr},
        {"gain gate", [] { MessageExtension::Publish(Quib::Interactive::Message::GateEnteredMessage(true)); }, "plusGate"},
        {"loss gate", [] { MessageExtension::Publish(Quib::Interactive::Message::GateEnteredMessage(false)); }, "minusGate"},
        {"obstacle", [] { MessageExtension::Publish(Quib::Interactive::Message::ObstacleHitMessage(2)); }, "obstacle"},
        {"thread laid", [] { MessageExtension::Publish(Quib::Hero::Message::ThreadPieceLaidMessage(0, 9, 4)); }, "thread"},
        {"onto a rope", [] { MessageExtension::Publish(Quib::Hero::Message::HeroOnRopeMessage(true)); }, "rope"},
        {"off a rope", [] { MessageExtension::Publish(Quib::Hero::Message::HeroOnRopeMessage(false)); }, nullptr},
        {"win", [] { MessageExtension::Publish(Zelmaron::Service::Message::EndGameMessage(true)); }, "win"},
        {"loss", [] { MessageExtension::Publish(Zelmaron::Service::Message::EndGameMessage(false)); }, "lose"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        auto expected = Played(world.Runtime());
        if (c.clip) ++expected[c.clip];
        c.raise();
        EXPECT_EQ(Played(world.Runtime()), expected);
        world.Frames(6);  // beyond the repeat interval
    }
}

// A burst of thread pieces in one frame ticks once; the next tick comes after the interval.
TEST(Sound, TheSameEffectRestartsAtMostOncePerInterval) {
    ScreensWorld world;
    const auto& sounds = world.Runtime().GetSystem<SoundSystem>();
    const auto thread = sounds.Find("thread");
    for (int i = 0; i < 3; ++i) MessageExtension::Publish(Quib::Hero::Message::ThreadPieceLaidMessage(0, 9, 4));
    EXPECT_EQ(sounds.PlayCount(thread), 1);
    world.Frames(2);
    MessageExtension::Publish(Quib::Hero::Message::ThreadPieceLaidMessage(0, 9, 3));
    EXPECT_EQ(sounds.PlayCount(thread), 1);
    world.Frames(3);
    MessageExtension::Publish(Quib::Hero::Message::ThreadPieceLaidMessage(0, 9, 2));
    EXPECT_EQ(sounds.PlayCount(thread), 2);
}

// Every sound of the game is heard in runs of the shipped levels: level 10's winning tape (pick-ups,
// gates, a gap, the rope, the win), level 6's losing one (it falls off a rope) and a run of level 3
// that keeps to the right lane (a minus gate, an obstacle).
TEST(Sound, AShippedLevelSoundsItsEvents) {
    App::GameTypes();
    TestSupport::TempDir data;
    Engine::HostOptions options;
    options.assetsRoot = std::filesystem::path(SKEIN_SOURCE_DIR) / "assets";
    options.dataDir = data.Path();
    std::set<std::string> played;
    for (const auto& [scene, tape] : {std::pair{10, "levels/level10.win.tape"}, std::pair{6, "levels/level6.lose.tape"},
                                      std::pair{3, "flow/fixtures/left_lane.tape"}}) {
        SCOPED_TRACE(tape);
        options.startScene = scene;
        options.tape = std::filesystem::path(SKEIN_SOURCE_DIR) / "tests" / tape;
        Engine::Host host(options, Engine::TypeRegistry::Global());
        for (int i = 0; i < 70 * 60; ++i) host.Step(host.FrameTimeFor(1.0 / 60.0));
        for (const auto& [clip, count] : Played(host.GetRuntime())) played.insert(clip);
    }
    EXPECT_EQ(played, std::set<std::string>(GameSounds::Clips.begin(), GameSounds::Clips.end()));
}

TEST(Sound, TheMuteToggleSilencesEverythingAndIsKeptInTheStore) {
    ScreensWorld world;
    auto& sounds = world.Runtime().GetSystem<SoundSystem>();
    EXPECT_FALSE(sounds.Muted());
    world.Tap();
    ASSERT_TRUE(world.Shown("Hud/Mute/On"));
    ASSERT_TRUE(world.Click("Hud/Mute"));
    EXPECT_TRUE(sounds.Muted());
    EXPECT_TRUE(world.Shown("Hud/Mute/Off"));
    EXPECT_FALSE(world.Shown("Hud/Mute/On"));
    EXPECT_EQ(world.Store().GetInt(Quib::HUD::MuteToggle::KeyMuted), 1);
    const long before = sounds.EffectsPlayed();
    MessageExtension::Publish(Quib::Interactive::Message::GateEnteredMessage(true));
    EXPECT_EQ(sounds.EffectsPlayed(), before);
    // A restart keeps the sound muted.
    world.Key(Zelmaron::HUD::Runtime::GameScreen::ReloadKey);
    world.Frames(2);
    EXPECT_TRUE(sounds.Muted());
    world.Tap();
    EXPECT_TRUE(world.Shown("Hud/Mute/Off"));
    ASSERT_TRUE(world.Click("Hud/Mute"));
    EXPECT_FALSE(sounds.Muted());
    EXPECT_EQ(world.Store().GetInt(Quib::HUD::MuteToggle::KeyMuted), 0);
}

// What the store holds decides the sound at start; what is not 0 or 1 is logged and replaced.
TEST(Sound, TheStoredMuteIsRestoredAtStart) {
    const struct {
        const char* name;
        std::function<void(Engine::Store::KeyValueStore&)> store;
        bool muted;
        int storedAfter;  // -1: no key
        const char* warning;
    } cases[] = {
        {"nothing stored", {}, false, -1, nullptr},
        {"muted", [](auto& s) { s.SetInt("muted", 1); }, true, 1, nullptr},
        {"sound on", [](auto& s) { s.SetInt("muted", 0); }, false, 0, nullptr},
        {"a number", [](auto& s) { s.SetInt("muted", 7); }, false, 0, "stored \"muted\" is 7, not 0 or 1"},
        {"text", [](auto& s) { s.SetString("muted", "yes"); }, false, 0, "stored \"muted\" is 'yes', not 0 or 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Log::CaptureSink log;
        ScreensWorld world(c.store);
        const auto& sounds = world.Runtime().GetSystem<SoundSystem>();
        EXPECT_EQ(sounds.Muted(), c.muted);
        if (c.storedAfter < 0) {
            EXPECT_FALSE(world.Store().HasKey("muted"));
        } else {
            EXPECT_EQ(world.Store().GetInt("muted"), c.storedAfter);
        }
        EXPECT_EQ(log.Contains(c.warning ? c.warning : "mute toggle"), c.warning != nullptr);
        // Muted from the start: not even the first tap sounds.
        world.Tap();
        EXPECT_EQ(sounds.PlayCount(sounds.Find("tap")), c.muted ? 0 : 1);
    }
}

}  // namespace
