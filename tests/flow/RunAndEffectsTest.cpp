// Effects addressed directly and by global name, and the run's start and end: the first press,
// the victory after its delay in scaled time (cancelled when the scene goes), the defeat at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/CaptureSink.h"
#include "engine/fx/components/ParticleSystemComponent.h"
#include "engine/EngineComponents.h"
#include "flow/FlowTypes.h"
#include "flow/effects/EffectExtension.h"
#include "flow/effects/ParticleEffectSwitch.h"
#include "flow/run/FinalGameState.h"
#include "kit/bus/GameEventsMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"
#include "tests/support/TestWorld.h"

namespace {

using nlohmann::json;
using Engine::Fx::ParticleSystemComponent;
using Engine::Input::InputEvent;
using Engine::Log::CaptureSink;
using Zelmaron::MessageExtension;
using Zelmaron::Effects::EffectExtension;
using Zelmaron::Effects::GlobalEffect;
using Zelmaron::Effects::NullReferenceError;
using Zelmaron::Effects::ParticleEffectSwitch;
using Zelmaron::Game::Runtime::FinalGameState;
using Zelmaron::Service::Message::EndGameMessage;

// Tests count frames of this length: 18 frames are 0.3 s and 60 are one second.
constexpr double Dt = 1.0 / 60.0;

// Four still particles at the emitter, living one second.
json Burst() {
    // All four particles are born at time 0 and none follow, so the alive count tells whether a
    // burst was repeated. With no speed and a point shape they stay where they were born, which
    // lets a test compare positions exactly.
    return {{"looping", false}, {"duration", 0.5},  {"rateOverTime", 0}, {"startSpeed", 0},
            {"startLifetime", 1}, {"bursts", {{{"time", 0}, {"count", 4}}}}, {"shape", {{"type", "point"}}}};
}
// Without particles this gives a switch that has nothing to play, the broken content some tests
// need. Top-level keys in extra replace those of the same name, so passing "components" there
// would drop the ones built here.
json Effect(const std::string& name, const std::string& globalName, bool withParticles = true, json extra = json::object()) {
    json components = json::array();
    // Nothing plays on creation, so a playing effect in a test was started by a call.
    if (withParticles) components.push_back({{"type", "ParticleSystem"}, {"config", Burst()}, {"playOnCreate", false}});
    components.push_back({{"type", "ParticleEffectSwitch"}, {"globalEffectName", globalName}});
    json o = {{"name", name}, {"components", components}};
    o.update(extra);
    return o;
}
json Scene(json objects) { return {{"name", "Level"}, {"objects", std::move(objects)}}; }

// Plays an effect by name over the bus from its own update.
class EffectCaller final : public Engine::Component {
public:
    EffectCaller() { TickOn(Engine::Tick::Update); }
    GlobalEffect effect = GlobalEffect::Test;

protected:
    // Runs in every update while the object is active, so an exception from Play leaves through
    // the component's update and not through the test body.
    void OnUpdate() override { EffectExtension::Play(effect); }
};

class RunTest : public ::testing::Test {
protected:
    // Registers the types, builds a world from the given scenes and loads the first. The registry
    // is global and outlives each test, so the local component is added only when AddLibrary
    // accepts the name.
    void Open(const TestSupport::Scenes& scenes) {
        Engine::TypeRegistry& types = Engine::TypeRegistry::Global();
        Engine::RegisterEngineComponents(types);
        Flow::RegisterTypes(types);
        if (types.AddLibrary("tests/flow")) types.Component<EffectCaller>("EffectCaller");
        world = std::make_unique<TestSupport::TestWorld>(scenes);
        world->Load(0, Dt);
        // Subscribed after the load, so the list holds what is published from here on, in order:
        // true for a victory, false for a defeat.
        bag.Add(MessageExtension::Receive<EndGameMessage>().Subscribe([this](const EndGameMessage& m) { ends.push_back(m.IsWin()); }));
    }
    Engine::GameObject& Object(const std::string& name) {
        Engine::GameObject* o = world->Runtime().Find(name);
        // A misspelt name fails with a message that names it, where a null pointer would crash the
        // whole run.
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    ParticleEffectSwitch& Switch(const std::string& name) { return *Object(name).Get<ParticleEffectSwitch>(); }
    bool Playing(const std::string& name) { return Switch(name).ParticleSystem()->IsPlaying(); }
    void Frames(int count) { world->Frames(count, Dt); }

    std::unique_ptr<TestSupport::TestWorld> world;
    Engine::Rx::SubscriptionBag bag;
    std::vector<bool> ends;
};

// ---- effects

TEST_F(RunTest, AGlobalNameReachesEverySwitchCarryingItAndNoOther) {
    Open({Scene({Effect("ConfettiA", "Confetti"), Effect("ConfettiB", "Confetti"), Effect("Lanes", "SpeedLanes"),
                 Effect("Silent", "NotReceivingEffectMessages")})});
    EffectExtension::Play(GlobalEffect::Confetti);  // delivered inside the call
    EXPECT_TRUE(Playing("ConfettiA"));
    EXPECT_TRUE(Playing("ConfettiB"));
    EXPECT_FALSE(Playing("Lanes"));

    // "Silent" carries this very name and still doesn't react: the value marks a switch that the
    // bus must pass over.
    EffectExtension::Play(GlobalEffect::NotReceivingEffectMessages);
    EXPECT_FALSE(Playing("Silent"));
    Switch("Silent").Play();  // still callable directly
    EXPECT_TRUE(Playing("Silent"));

    // Lanes are started before the confetti is paused, so the checks below can show that Pause
    // touches only the name it was given.
    EffectExtension::Play(GlobalEffect::SpeedLanes);
    EffectExtension::Pause(GlobalEffect::Confetti);
    EXPECT_FALSE(Playing("ConfettiA"));
    EXPECT_FALSE(Playing("ConfettiB"));
    EXPECT_TRUE(Playing("Lanes"));
    EffectExtension::Stop(GlobalEffect::SpeedLanes);
    EXPECT_FALSE(Playing("Lanes"));
    EXPECT_TRUE(Playing("Silent"));
}

TEST_F(RunTest, PlayingAPlayingEffectStartsItOver) {
    Open({Scene({Effect("Sparks", "PerfectEffect")})});
    ParticleSystemComponent& sparks = *Switch("Sparks").ParticleSystem();
    // Gives 0 when no particle is alive, so a small age proves a restart only together with the
    // alive count.
    const auto oldest = [&] {
        float age = 0.0f;
        for (const auto& p : sparks.Particles()) age = std::max(age, p.age);
        return age;
    };
    // Tries both ways in, the direct call and the bus, each after a fresh 0.3 s of play.
    for (const auto& play : std::vector<std::function<void()>>{[&] { Switch("Sparks").Play(); },
                                                              [] { EffectExtension::Play(GlobalEffect::PerfectEffect); }}) {
        Switch("Sparks").Play();
        Frames(18);  // 0.3 s in: past the burst, its particles alive
        ASSERT_TRUE(sparks.IsPlaying());
        ASSERT_GT(oldest(), 0.25f);
        play();
        // After one frame a restarted burst is about 0.017 s old, under the limit of 0.033, while
        // one that simply went on would be near 0.32. Exactly four alive also rules out a second
        // burst added to the first, which would make eight.
        Frames(1);
        EXPECT_EQ(sparks.AliveCount(), 4u);
        EXPECT_LT(oldest(), 2 * Dt) << "not started over";
    }
}

TEST_F(RunTest, ASwitchWithoutParticlesRaisesANullReferenceError) {
    Open({Scene({Effect("Broken", "Test", false), Effect("Lost", "Test"), Effect("Fine", "Confetti"),
                 {{"name", "Caller"}, {"components", {{{"type", "EffectCaller"}}}}, {"active", false}}})});
    // Called directly: each of the three throws; a particle system destroyed later counts the same.
    Engine::Component& lostParticles = *Object("Lost").Get<ParticleSystemComponent>();
    // Destroyed at once, since the calls below come without a frame in between.
    world->Runtime().DestroyNow(lostParticles);
    for (const char* name : {"Broken", "Lost"}) {
        SCOPED_TRACE(name);
        ParticleEffectSwitch& broken = Switch(name);
        EXPECT_THROW(broken.Play(), NullReferenceError);
        EXPECT_THROW(broken.Stop(), NullReferenceError);
        EXPECT_THROW(broken.Pause(), NullReferenceError);
    }
    // Through the bus the error reaches the publisher; from a component's update it is logged,
    // once per update.
    EXPECT_THROW(EffectExtension::Play(GlobalEffect::Test), NullReferenceError);
    // Opened after the direct calls, so the count below covers the two updates only.
    CaptureSink log;
    Object("Caller").SetActive(true);
    Frames(2);
    // Two switches lack particles, yet two frames give two errors and not four: each update ends
    // with a single exception however many switches are broken. The second error also shows that
    // the caller keeps being updated after the first.
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 2u);
    EXPECT_TRUE(log.Contains("has no particle system"));
    EffectExtension::Play(GlobalEffect::Confetti);  // the bus still delivers
    EXPECT_TRUE(Playing("Fine"));
}

TEST_F(RunTest, ADetachedEffectPlaysOnWhereItStoodWhenItsOldParentGoes) {
    // The gate stands at (3, 0, 0) and the effect at (1, 2, 0) within it, so its place in the
    // world is (4, 2, 0).
    Open({Scene({{{"name", "Gate"},
                  {"position", {3, 0, 0}},
                  {"children", {Effect("Sparks", "NotReceivingEffectMessages", true, {{"position", {1, 2, 0}}})}}}})});
    // The detach has to come before the gate is destroyed, or the effect would go with its parent.
    // It must also turn the local position into the world one, since (1, 2, 0) without a parent
    // would be a different place.
    Switch("Sparks").DetachFromParent().Play();
    world->Runtime().Destroy(Object("Gate"));
    Frames(2);
    ASSERT_EQ(world->Runtime().Find("Gate"), nullptr);
    Engine::GameObject& sparks = Object("Sparks");
    EXPECT_EQ(sparks.GetTransform().Parent(), nullptr);
    EXPECT_NEAR(glm::distance(sparks.GetTransform().Position(), glm::vec3(4, 2, 0)), 0.0f, 1e-5f);
    ParticleSystemComponent& particles = *Switch("Sparks").ParticleSystem();
    EXPECT_TRUE(particles.IsPlaying());
    ASSERT_EQ(particles.WorldParticles().size(), 4u);
    // The particles have no speed, so any distance from the emitter's place would mean they were
    // born or moved with the wrong transform.
    for (const auto& p : particles.WorldParticles()) EXPECT_NEAR(glm::distance(p.position, glm::vec3(4, 2, 0)), 0.0f, 1e-4f);
}

// ---- run start

TEST_F(RunTest, OnlyTheFirstPressOfTheScenePublishesTheStart) {
    Open({Scene({{{"name", "Tracker"}, {"components", {{{"type", "GameEventsTracker"}}}}}})});
    int starts = 0;
    bag.Add(MessageExtension::Receive<Code::Quib::GameEvents::Messages::TapToPlayEndedMessage>().Subscribe(
        [&](const auto&) { ++starts; }));
    using K = InputEvent::Kind;
    // The number in each row is the total of starts so far, not those of that frame. Moves,
    // releases and an empty frame leave it at 0, the first press makes it 1, and later presses
    // keep it there, even one that shares its frame with a release.
    const std::vector<std::pair<std::vector<InputEvent>, int>> frames = {
        {{{K::PointerMove, {10, 10}}}, 0},
        {{{K::PointerUp, {10, 10}}}, 0},
        {{}, 0},
        {{{K::PointerDown, {10, 10}}}, 1},  // published in the frame of the press
        {{{K::PointerUp, {10, 10}}}, 1},
        {{{K::PointerDown, {50, 50}}}, 1},
        {{{K::PointerUp, {50, 50}}, {K::PointerDown, {60, 60}}}, 1},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        world->Frame(frames[i].first, Dt);
        EXPECT_EQ(starts, frames[i].second) << "frame " << i;
    }
}

// A run won or lost before the first press (a finish line behind the start) never starts; the
// next scene's run does.
TEST_F(RunTest, ARunThatHasEndedDoesNotStart) {
    const json scene = Scene({{{"name", "Tracker"}, {"components", {{{"type", "GameEventsTracker"}}}}},
                              {{"name", "Final"}, {"components", {{{"type", "FinalGameState"}}}}}});
    // The same scene is listed twice so that index 1 gives a new run with the same content.
    Open({scene, scene});
    int starts = 0;
    bag.Add(MessageExtension::Receive<Code::Quib::GameEvents::Messages::TapToPlayEndedMessage>().Subscribe(
        [&](const auto&) { ++starts; }));
    using K = InputEvent::Kind;
    // Both endings are tried in one scene, so Lose is called on a run that has already been won.
    for (const auto& end : {std::function<void()>(&FinalGameState::Win), std::function<void()>(&FinalGameState::Lose)}) {
        end();
        world->Frame({{K::PointerDown, {10, 10}}}, Dt);
        world->Frame({{K::PointerUp, {10, 10}}}, Dt);
        EXPECT_EQ(starts, 0);
        EXPECT_TRUE(FinalGameState::HasEnded());
    }
    world->Runtime().LoadScene(1);
    // Gives the load a frame of its own, so the press below reaches the new scene's tracker.
    world->Frame({}, Dt);
    EXPECT_FALSE(FinalGameState::HasEnded());
    world->Frame({{K::PointerDown, {10, 10}}}, Dt);
    EXPECT_EQ(starts, 1);
    // The defeat is published inside Lose, so true coming first shows that the victory arrived in
    // the two frames before it.
    EXPECT_EQ(ends, (std::vector<bool>{true, false}));
}

// ---- run end

json EndScene(double winDelay, bool confettiWorks = true) {
    // The delay is in seconds of scaled time. With confettiWorks false the switch has no particle
    // system, so playing it throws.
    return Scene({{{"name", "Final"}, {"components", {{{"type", "FinalGameState"}, {"winDelay", winDelay}}}}},
                  Effect("Confetti", "Confetti", confettiWorks)});
}

TEST_F(RunTest, AVictoryWithoutDelayArrivesOnTheNextFrameUpdateAfterTheConfetti) {
    // A confetti switch without particles is a content error: logged, and the run still ends.
    for (bool confettiWorks : {true, false}) {
        SCOPED_TRACE(confettiWorks ? "confetti" : "broken confetti");
        Open({EndScene(0, confettiWorks)});
        CaptureSink log;
        // The fixture lives through both passes, so the first pass's victory has to be dropped
        // before the second is checked.
        ends.clear();
        FinalGameState::Win();
        if (confettiWorks) {
            EXPECT_TRUE(Playing("Confetti"));
        }
        // Win logs the confetti's error itself; if it let the exception out, the victory below
        // would not be published.
        EXPECT_EQ(log.Count(Engine::Log::Level::Error), confettiWorks ? 0u : 1u);
        EXPECT_TRUE(ends.empty()) << "published inside Win";
        Frames(1);
        EXPECT_EQ(ends, std::vector<bool>{true});
        // Further frames show that the victory is sent once and not repeated in every update.
        Frames(5);
        EXPECT_EQ(ends.size(), 1u);
    }
}

TEST_F(RunTest, TheWinDelayIsCountedInScaledTime) {
    Open({EndScene(2)});
    world->Runtime().GetTime().SetTimeScale(0.5f);
    FinalGameState::Win();
    int frames = 0;
    // The limit of 600 frames, 10 s of real time, ends the loop when no victory comes, and the
    // checks below then fail.
    while (ends.empty() && frames < 600) {
        Frames(1);
        ++frames;
    }
    // At half speed 2 s of scaled time take 4 s of real time, or 240 frames. The margin of two and
    // a half frames allows for the one in which the wait begins or ends.
    EXPECT_NEAR(frames * Dt, 4.0, 2.5 * Dt);
    EXPECT_EQ(ends, std::vector<bool>{true});
}

TEST_F(RunTest, LeavingTheSceneDuringTheWinDelayCancelsTheVictoryWithOneLoggedError) {
    Open({EndScene(2), Scene({Effect("Confetti", "Confetti")})});
    CaptureSink log;
    FinalGameState::Win();
    Frames(30);
    // Thirty frames are only 0.5 s into the 2-second delay, so the victory is still pending when
    // its scene goes.
    world->Load(0, Dt);  // the same level again
    // 200 frames are about 3.3 s, longer than the whole delay, so a victory that had survived the
    // reload would have arrived.
    Frames(200);
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 1u);
    EXPECT_TRUE(log.Contains("OperationCanceledError"));

    // A scene without its own instance uses the token left by the last one, cancelled with it.
    world->Load(1, Dt);
    // Drops the first cancellation, so the count below belongs to the second Win alone.
    log.Clear();
    FinalGameState::Win();
    // The confetti plays although the token is already cancelled: it comes before the wait, and
    // only the victory is lost.
    EXPECT_TRUE(Playing("Confetti"));
    Frames(200);
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 1u);
}

TEST_F(RunTest, ADefeatIsPublishedInsideTheCallEvenDuringTheWinDelay) {
    Open({EndScene(1)});
    FinalGameState::Win();
    // Ten frames are about 0.17 s of the one-second delay, so the victory is still waiting when
    // the defeat is called.
    Frames(10);
    FinalGameState::Lose();
    EXPECT_EQ(ends, std::vector<bool>{false});
    Frames(60);
    // The defeat does not cancel the waiting victory: after 70 frames in all the delay has run
    // out, and true follows false.
    EXPECT_EQ(ends, (std::vector<bool>{false, true}));
}

}  // namespace
