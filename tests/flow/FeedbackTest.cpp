// Slow motion's transitions (frames, clamps, the physics step, replacement, pauses), the
// slow-motion zone's player layer, and the strings file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/DataError.h"
#include "flow/FlowTypes.h"
#include "flow/strings/UiStrings.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/SlowMotionMessages.h"
#include "engine/EngineComponents.h"
#include "tests/support/TestWorld.h"

namespace {

using nlohmann::json;

// Scenes name their components by type string, so both sets of types must be registered before a
// world loads one. It runs before every test that loads a world, so calling it again in the same
// process has to work.
void Register() {
    Engine::RegisterEngineComponents();
    Flow::RegisterTypes(Engine::TypeRegistry::Global());
}

// Loads a scene whose single object holds a SlowMotion component with its default settings. Tests
// publish messages without touching the component and read the effect from the runtime's clock.
class SlowMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Register();
        world_ = std::make_unique<TestSupport::TestWorld>(
            TestSupport::Scenes{{{"objects", {{{"name", "Time"}, {"components", {{{"type", "SlowMotion"}}}}}}}}});
        world_->Load(0, dt_);
    }
    // Transitions advance by frames, so the frame length passed here decides how many steps a
    // given transition time takes.
    void Step(double dt, int frames = 1) {
        dt_ = dt;
        world_->Frames(frames, dt);
    }
    float Scale() { return world_->Runtime().GetTime().TimeScale(); }
    float Fixed() { return world_->Runtime().GetTime().FixedDeltaTime(); }

    std::unique_ptr<TestSupport::TestWorld> world_;
    double dt_ = 0.02;
};

// Defaults: 0.1 over 1 s; with 0.02 s frames that is 50 steps of −0.018, the physics step in
// proportion all along.
TEST_F(SlowMotionTest, ABoolMessageReachesTheDefaultTargetOverTheTransitionTime) {
    Zelmaron::SlowMotion::Message::SlowMotionBoolMessage::Publish(true);
    Step(0.02, 25);
    // 25 steps take off 0.45, leaving 0.55 and a physics step of 0.011.
    EXPECT_NEAR(Scale(), 1.0f - 25 * 0.018f, 1e-4f);
    EXPECT_NEAR(Fixed(), Scale() * 0.02f, 1e-6f);
    Step(0.02, 24);
    // After 49 steps the scale is about 0.118, so the target must not be reached before the 50th
    // frame.
    EXPECT_GT(Scale(), 0.1f + 1e-3f);
    Step(0.02);
    EXPECT_FLOAT_EQ(Scale(), 0.1f);
    EXPECT_FLOAT_EQ(Fixed(), 0.002f);
    Zelmaron::SlowMotion::Message::SlowMotionBoolMessage::Publish(false);
    Step(0.02, 50);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(Fixed(), 0.02f);
}

TEST_F(SlowMotionTest, StepsTargetsAndReplacement) {
    using Zelmaron::SlowMotion::Message::SlowMotionMessage;
    // 1 s of 1/60 s frames is 59 steps in single precision, not 60.
    Step(1.0 / 60.0);
    // The frame before this one already ran at 1/60 s, so the new frame length is in force when
    // the request arrives.
    SlowMotionMessage::Publish(0.5f, 1.0f);
    Step(1.0 / 60.0, 58);
    EXPECT_GT(Scale(), 0.5f + 1e-4f);
    Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(Scale(), 0.5f);

    struct Row {
        float target, transition, expected;
    };
    // No frame runs between the rows, so each result must be set by the publish itself: 0.001 s is
    // shorter than a frame, and zero or negative times have nothing to step through. Targets are
    // clamped to 0..1. The NaN row follows one that leaves 0.7, so its 1.0 shows a return to
    // normal speed and not a request that was ignored.
    for (const Row& row : {Row{0.3f, 0.001f, 0.3f}, Row{1.5f, 0.0f, 1.0f}, Row{-0.2f, 0.0f, 0.0f}, Row{0.7f, -1.0f, 0.7f},
                           Row{NAN, 0.0f, 1.0f}}) {
        SlowMotionMessage::Publish(row.target, row.transition);
        EXPECT_FLOAT_EQ(Scale(), row.expected) << row.target << " in " << row.transition << ": set inside the publish";
    }

    // A new request runs from where the running one stands, in its own number of frames.
    SlowMotionMessage::Publish(1.0f, 0.0f);
    // Brings the frame length back to 0.02 s before the next request, which then takes 50 steps of
    // 0.02 and stands at 0.8 after ten.
    Step(0.02);
    SlowMotionMessage::Publish(0.0f, 1.0f);
    Step(0.02, 10);
    const float halfway = Scale();
    EXPECT_NEAR(halfway, 0.8f, 1e-4f);
    SlowMotionMessage::Publish(1.0f, 0.2f);
    Step(0.02, 5);
    // The second request covers 0.8 to 1 in 0.2 s, which is 10 steps of 0.02, so five of them give
    // 0.9.
    EXPECT_NEAR(Scale(), halfway + 5 * (1.0f - halfway) / 10, 1e-4f);
    Step(0.02, 5);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(SlowMotionTest, PausedFramesDoNotCountAndTheNextSceneStartsAtNormalSpeed) {
    ::SlowMotionFloatMessage::Publish(0.5f);
    Step(0.02, 10);
    EXPECT_NEAR(Scale(), 0.9f, 1e-4f);  // 1 to 0.5 in 50 steps of 0.01
    world_->Runtime().GetTime().SetPaused(true);
    Step(0.02, 30);
    // Had the paused frames counted, the scale would already be down at 0.6.
    EXPECT_NEAR(Scale(), 0.9f, 1e-4f);
    world_->Runtime().GetTime().SetPaused(false);
    Step(0.02, 20);
    EXPECT_NEAR(Scale(), 0.7f, 1e-4f);
    world_->Runtime().Destroy(*world_->Runtime().Find("Time"));
    Step(0.02);  // destroyed at the end of this frame
    // Read only after the frame that carries out the destruction, because the component may still
    // take a step during it. The comparison is with this value, not with 0.7.
    const float left = Scale();
    Step(0.02, 5);
    EXPECT_FLOAT_EQ(Scale(), left) << "a destroyed SlowMotion leaves the time scale where it was";
    // The fixture's scene is loaded again while the scale is still reduced, so the load itself
    // must restore both the scale and the physics step.
    world_->Load(0, 0.02);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(Fixed(), 0.02f);
}

// The zone reports its player's first entry and first exit; the player is found by layer: 12
// by default, the hero's layer 6 where the level sets it.
TEST(SlowMotionInZone, ReportsThePlayersEntryAndExitOnItsLayer) {
    Register();
    struct Row {
        int bodyLayer;
        json playerLayer;  // null: the default
        std::vector<float> expected;
    };
    // The middle row is the negative case: a body on layer 6 crosses a zone that still looks for
    // layer 12, and nothing may be published.
    for (const Row& row : {Row{12, nullptr, {0.3f, 1.0f}}, Row{6, nullptr, {}}, Row{6, 6, {0.3f, 1.0f}}}) {
        json zone = {{"type", "SlowMotionInZone"}, {"targetTimeScale", 0.3}};
        // The key is left out for a null row, so the component's own default is what gets tested.
        if (!row.playerLayer.is_null()) zone["playerLayer"] = row.playerLayer;
        TestSupport::TestWorld world(TestSupport::Scenes{{{"objects",
                                        {{{"name", "Zone"}, {"position", {0, 0, 5}},
                                          {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {4, 4, 2}}}, zone}}},
                                         {{"name", "Player"}, {"layer", row.bodyLayer},
                                          {"components", {{{"type", "SphereCollider"}, {"radius", 0.5}},
                                                          {{"type", "Rigidbody"}, {"isKinematic", true}}}}}}}}});
        world.Load(0, 0.02);
        std::vector<float> asked;
        // Declared after the vector it fills, so it is destroyed first.
        const auto s = Zelmaron::MessageExtension::Receive<::SlowMotionFloatMessage>().Subscribe(
            [&asked](const ::SlowMotionFloatMessage& m) { asked.push_back(m.TargetTimeScale()); });
        Engine::Transform& player = world.Runtime().Find("Player")->GetTransform();
        // The zone spans z 4 to 6 and the sphere has radius 0.5, so they overlap from about 3.5 to
        // 6.5. Steps of 0.1 cannot jump over that, and the walk ends at 10, well outside, giving
        // one entry and one exit.
        for (int i = 0; i <= 100; ++i) {
            player.SetPosition({0, 0, 0.1f * static_cast<float>(i)});
            world.Frames(1, 0.02);
        }
        // Compares the whole sequence, so a repeated report while the player stays inside would
        // fail too.
        EXPECT_EQ(asked, row.expected) << "body on layer " << row.bodyLayer;
    }
}

TEST(UiStrings, FormatsByKeyAndRefusesABadFileNamingThePlace) {
    const auto strings = Quib::HUD::UiStrings::FromJson(
        json{{"type", "UiStrings"}, {"texts", {{"title", "Level {level} of {level}"}, {"plain", "Next"}}}}, "settings/s.json");
    // Both places that name the same argument are filled in.
    EXPECT_EQ(strings->Format("title", {{"level", "3"}}), "Level 3 of 3");
    EXPECT_EQ(strings->Format("plain"), "Next");
    // An unknown key throws instead of yielding an empty or placeholder text.
    EXPECT_THROW(strings->Format("missing"), std::out_of_range);
    struct Row {
        json file;
        const char* error;
    };
    // The third file lacks "texts" as well as having a stray key, and the stray key is what must
    // be reported, so unknown keys are checked before missing ones. Each message starts with the
    // file name passed in, followed by the path of the bad entry.
    for (const Row& row : {Row{json::array(), "settings/s.json: a strings file is a JSON object"},
                           Row{{{"texts", {{"a", 1}}}}, "settings/s.json: /texts/a: expected a text"},
                           Row{{{"text", json::object()}}, "settings/s.json: /text: unknown key"},
                           Row{{{"type", "UiStrings"}}, "settings/s.json: /texts: expected an object"}}) {
        try {
            Quib::HUD::UiStrings::FromJson(row.file, "settings/s.json");
            ADD_FAILURE() << "no error for " << row.file.dump();
        } catch (const Engine::DataError& e) {
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test and the message may go on after the expected part.
            EXPECT_EQ(std::string(e.what()).rfind(row.error, 0), 0u) << e.what();
        }
    }
}

}  // namespace
