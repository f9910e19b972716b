// The camera rig in a headless level with the real hero and the shipped rig template, on the
// shipped build list's creation order: it starts on the portrait point, switches points and
// settings on the game's events, swings from the portrait to the running point with the hero in
// view, follows smoothly, freezes after a loss, and reports a missing point without swallowing
// the event. And what stands between it and the hero fades: a finish gate's beam and labels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <glm/geometric.hpp>

#include "app/GameTypes.h"
#include "camera/CameraMain.h"
#include "camera/CameraPointNotFoundException.h"
#include "camera/CameraPointsSwitch.h"
#include "engine/log/CaptureSink.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/TextLabel.h"
#include "flow/run/FinalGameState.h"
#include "hero/SightLineFade.h"
#include "kit/bus/GameEventsMessages.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"
#include "stack/HeroStack.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace Code::Zelmaron::ZelmaronCamera;
using Engine::Input::InputEvent;
using Zelmaron::MessageExtension;

constexpr double Dt = 1.0 / 60.0;
const fs::path kAssets = fs::path(SKEIN_SOURCE_DIR) / "assets";

// The shipped build description without its scenes and levels, since Level brings its own scene.
// The rest stays, including the creationOrder table that the last test empties. A missing or
// malformed file makes json::parse throw.
json ShippedBuildList() {
    std::ifstream in(kAssets / "build.json");
    json build = json::parse(in);
    build.erase("scenes");
    build.erase("levels");
    return build;
}

// The override key names an object and one of its components inside the template, and points that
// follower at the level's own Hero.
json RigPlacement() {
    return {{"template", "templates/camera_rig.json"},
            {"overrides", {{"HeroPoints:CameraTargetFollower", {{"target", "#Hero"}}}}}};
}

// A unit box placed and scaled like Road has its top at y = -0.25 + 0.25 = 0 and reaches from z =
// -10 to z = 210. At the hero's 6 units per second that is far more road than the few seconds a
// test runs.
json LevelObjects() {
    return json::array({{{"name", "Events"},
                         {"components", {{{"type", "GameEventsTracker"}}, {{"type", "FinalGameState"}}}}},
                        {{"name", "Road"},
                         {"layer", "Road"},
                         {"position", {0, -0.25, 100}},
                         {"scale", {5, 0.5, 220}},
                         {"components", {{{"type", "BoxCollider"}}}}},
                        {{"template", "templates/hero.json"}},
                        RigPlacement()});
}

// A level of `objects` over a copy of the shipped templates and assets, loaded and run for the
// frame in which it comes up.
class Level {
public:
    explicit Level(const json& objects, json build = ShippedBuildList()) {
        App::GameTypes();
        world_ = std::make_unique<TestSupport::TestWorld>(TestSupport::Scenes{{{"objects", objects}}}, std::move(build));
        for (const char* folder : {"templates", "animators", "materials", "effects", "settings"}) {
            fs::copy(kAssets / folder, world_->Assets().Path() / folder, fs::copy_options::recursive);
        }
        world_->Load(0, Dt);
    }

    Engine::Runtime& Runtime() { return world_->Runtime(); }
    // Throws on an unknown name, so a misspelt object fails the test with that name instead of
    // through a null pointer. The reference is valid only while the level and the object live.
    Engine::GameObject& Object(std::string_view name) {
        Engine::GameObject* o = Runtime().Find(name);
        if (!o) throw std::runtime_error("no object " + std::string(name));
        return *o;
    }
    Engine::Transform& Camera() { return Object("MainCamera").GetTransform(); }
    // The result of Get is dereferenced unchecked, here and in Main(), so both need a MainCamera
    // that carries the component.
    CameraPointsSwitch& Points() { return *Object("MainCamera").Get<CameraPointsSwitch>(); }
    CameraMain& Main() { return *Object("MainCamera").Get<CameraMain>(); }
    CameraPointName Point() { return Points().PointName(); }
    // Needs current settings. In a level whose camera was never bound CurrentSettings() is null,
    // so such a test must ask Main() directly.
    CameraMoveSettingsName Settings() { return Main().CurrentSettings()->Name(); }

    // Only the first of the `n` frames gets the events; the others run with none, so a press is
    // not repeated. With `n` = 0 the events are dropped.
    void Frames(int n, const std::vector<InputEvent>& first = {}) {
        for (int i = 0; i < n; ++i) world_->Frame(i == 0 ? first : std::vector<InputEvent>{}, Dt);
    }
    // Adding 0.5 rounds to the nearest frame: 0.9 s should be 54 frames, but a quotient of
    // 53.999... would be cut to 53 without it.
    void Seconds(double s) { Frames(static_cast<int>(s / Dt + 0.5)); }
    // Press and release go into two separate frames, so a tap also moves the level on by 2/60 s.
    void Tap() {
        Frames(1, {{InputEvent::Kind::PointerDown, {270, 700}, 0}});
        Frames(1, {{InputEvent::Kind::PointerUp, {270, 700}, 0}});
    }

private:
    std::unique_ptr<TestSupport::TestWorld> world_;
};

void ExpectSamePose(const Engine::Transform& a, const Engine::Transform& b) {
    EXPECT_NEAR(glm::length(a.Position() - b.Position()), 0.0f, 1e-5f);
    // The quaternions q and -q are the same rotation, so the dot product may be 1 or -1; its
    // absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(a.Rotation(), b.Rotation())), 1.0f, 1e-6f);
}

class CameraRigTest : public ::testing::Test {};

TEST_F(CameraRigTest, StartsExactlyOnThePortraitPointWithTheBuiltInSettings) {
    Level level(LevelObjects());
    EXPECT_EQ(level.Point(), CameraPointName::Portrait);
    ExpectSamePose(level.Camera(), level.Object("Portrait").GetTransform());
    // The frame run by the Level constructor has already bound the camera, so the settings can be
    // dereferenced without a further frame.
    const IMoveSettings& s = *level.Main().CurrentSettings();
    EXPECT_EQ(s.Name(), CameraMoveSettingsName::Default);
    // The template's CameraMain fields, not a scene entry.
    EXPECT_FLOAT_EQ(s.TravelTime(), 0.2f);
    EXPECT_FLOAT_EQ(s.MaxSpeed(), 25.0f);
    EXPECT_FLOAT_EQ(s.RotationLerp(), 0.1f);
    // An assertion rather than an expectation, because the next line indexes entry 1.
    ASSERT_EQ(level.Main().Settings().size(), 2u) << "Default, then the template's OnRope";
    EXPECT_EQ(level.Main().Settings()[1]->Name(), CameraMoveSettingsName::OnRope);

    // Half a second without a tap: the camera must rest on the point, with no drift from the
    // smoothing.
    level.Frames(30);
    ExpectSamePose(level.Camera(), level.Object("Portrait").GetTransform());
}

TEST_F(CameraRigTest, SwitchesPointsAndSettingsOnTheGamesEvents) {
    Level level(LevelObjects());
    using P = CameraPointName;
    using S = CameraMoveSettingsName;
    EXPECT_EQ(level.Point(), P::Portrait);

    level.Tap();
    EXPECT_EQ(level.Point(), P::OnRunFloating);

    // The second argument is the duration in seconds. The point changes inside Publish, with no
    // frame in between. After 54 frames (0.9 s) it still holds; after 12 more (1.1 s in all) the
    // one second is over.
    MessageExtension::Publish(Quib::Interactive::Message::AccelerationMessage(3.0f, 1.0));
    EXPECT_EQ(level.Point(), P::DirectBehind);
    level.Seconds(0.9);
    EXPECT_EQ(level.Point(), P::DirectBehind);
    level.Seconds(0.2);
    EXPECT_EQ(level.Point(), P::OnRunFloating) << "back when the acceleration's time is up";

    MessageExtension::Publish(Quib::Hero::Message::HeroOnRopeMessage(true));
    EXPECT_EQ(level.Point(), P::OnRope);
    EXPECT_EQ(level.Settings(), S::OnRope);
    MessageExtension::Publish(Quib::Hero::Message::HeroOnRopeMessage(false));
    EXPECT_EQ(level.Point(), P::OnRunFloating);
    EXPECT_EQ(level.Settings(), S::Default);

    // A rope entered during an acceleration: the acceleration's end still brings OnRunFloating.
    MessageExtension::Publish(Quib::Interactive::Message::AccelerationMessage(3.0f, 0.5));
    // The rope takes over the point, but the acceleration's clock keeps running: 36 frames (0.6 s)
    // outlast its 0.5 s. Its end changes the point only, so point and settings disagree until the
    // hero leaves the rope.
    MessageExtension::Publish(Quib::Hero::Message::HeroOnRopeMessage(true));
    EXPECT_EQ(level.Point(), P::OnRope);
    level.Seconds(0.6);
    EXPECT_EQ(level.Point(), P::OnRunFloating);
    EXPECT_EQ(level.Settings(), S::OnRope) << "the settings stay with the rope";
    MessageExtension::Publish(Quib::Hero::Message::HeroOnRopeMessage(false));

    MessageExtension::Publish(Zelmaron::Service::Message::EndGameMessage(true));
    EXPECT_EQ(level.Point(), P::Finish);
    // Taken after the switch to Finish but before a frame has run, so the distance measured below
    // is all movement made after the win.
    const glm::vec3 before = level.Camera().Position();
    level.Frames(10);
    EXPECT_GT(glm::length(level.Camera().Position() - before), 0.1f) << "after a win the camera glides on";
}

// The first tap turns the camera from in front of the hero round to behind it: on the way the
// ball stays well inside a portrait screen, and the view turns a few degrees a frame at most.
TEST_F(CameraRigTest, TheSwingAfterTheTapKeepsTheHeroInViewAndTurnsSmoothly) {
    Level level(LevelObjects());
    const auto& camera = *level.Object("MainCamera").Get<Engine::Graphics::Camera>();
    const Engine::Transform& ball = level.Object("Core").GetTransform();
    level.Tap();
    glm::quat previous = level.Camera().Rotation();
    float widest = 0.0f, fastestTurn = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        level.Frames(1);
        const glm::vec4 clip = camera.ViewProjection({0, 0, 540, 960}) * glm::vec4(ball.Position(), 1.0f);
        ASSERT_GT(clip.w, 0.0f) << "frame " << frame << ": the hero is behind the camera";
        widest = std::max({widest, std::abs(clip.x / clip.w), std::abs(clip.y / clip.w)});
        const glm::quat now = level.Camera().Rotation();
        fastestTurn = std::max(fastestTurn, glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(now, previous))))));
        previous = now;
    }
    EXPECT_LT(widest, 0.7f) << "the ball's centre in the middle 70 % of the screen";
    EXPECT_LT(fastestTurn, 5.0f) << "degrees in a frame";
    EXPECT_NEAR(std::abs(glm::dot(level.Camera().Rotation(), level.Object("OnRunFloating").GetTransform().Rotation())), 1.0f, 1e-5f)
        << "turned as the running point";
}

TEST_F(CameraRigTest, FollowsTheRunningHeroSmoothlyAndSettlesBehindItWithoutAllocating) {
    Level level(LevelObjects());
    level.Tap();
    // Two seconds are ten times the 0.2 s smoothing time, enough for the swing from the portrait
    // point to die out and leave only the steady lag.
    level.Seconds(2.0);
    const Engine::Transform& point = level.Object("OnRunFloating").GetTransform();
    // Point minus camera, so a positive z means that the camera trails behind in the running
    // direction.
    const glm::vec3 lag = point.Position() - level.Camera().Position();
    // Gives an expected lag of 6 × 0.2 = 1.2 units. The speed limit of 25 lies well above 6 and
    // does not add to it.
    const float speed = 6.0f;  // the hero template's
    // A spring chasing a steady target trails it by speed × smoothing time, straight behind.
    EXPECT_NEAR(lag.z, speed * 0.2f, 0.05f);
    EXPECT_NEAR(lag.x, 0.0f, 1e-3f);
    EXPECT_NEAR(lag.y, 0.0f, 1e-2f);
    EXPECT_NEAR(std::abs(glm::dot(level.Camera().Rotation(), point.Rotation())), 1.0f, 1e-5f);

    // Counting starts after the warm-up, so buffers that grew in the first frames are left out.
    // The empty event lists that Frames builds need no heap memory themselves.
    const TestSupport::AllocationCounter allocations;
    level.Frames(60);
    EXPECT_EQ(allocations.Count(), 0u) << "a following frame allocates nothing";
}

TEST_F(CameraRigTest, AfterALossTheCameraStaysWhereItWas) {
    Level level(LevelObjects());
    level.Tap();
    // Long enough for the camera to be under way, so standing still afterwards can't be mistaken
    // for a camera that had not started.
    level.Seconds(0.5);
    MessageExtension::Publish(Zelmaron::Service::Message::EndGameMessage(false));
    // Position and rotation are copied, not referenced, and later compared exactly: even a tiny
    // remaining glide must fail.
    const glm::vec3 position = level.Camera().Position();
    const glm::quat rotation = level.Camera().Rotation();
    const float heroZ = level.Object("Hero").GetTransform().Position().z;
    level.Seconds(1.0);
    // Without this check the test would also pass if the whole level had stopped with the loss.
    ASSERT_GT(level.Object("Hero").GetTransform().Position().z, heroZ + 1.0f) << "the hero still moves";
    EXPECT_EQ(level.Camera().Position(), position);
    EXPECT_EQ(level.Camera().Rotation(), rotation);
    EXPECT_EQ(level.Point(), CameraPointName::OnRunFloating) << "a loss selects no point";
}

// A rig without the points and settings an event asks for: the error names the missing entry,
// the current one stays, and the event still reaches the subscribers after the rig.
TEST_F(CameraRigTest, AMissingPointIsAnErrorThatKeepsTheCurrentPointAndTheEvent) {
    // Uses one name for both the object and its camera point.
    auto point = [](const char* name) {
        return json{{"name", name}, {"components", {{{"type", "CameraPoint"}, {"cameraPointName", name}}}}};
    };
    const json objects = json::array(
        {{{"name", "MainCamera"},
          {"components", {{{"type", "Camera"}}, {{"type", "CameraPointsSwitch"}}, {{"type", "CameraMain"}}}}},
         point("Portrait"),
         point("OnRunFloating")});
    Level level(objects);
    // Subscribed once the level is up, and so after the rig's own subscriptions: the count reaches
    // 1 only if the rig's errors don't stop the delivery.
    int ropeMessages = 0;
    auto later = MessageExtension::Receive<Quib::Hero::Message::HeroOnRopeMessage>().Subscribe(
        [&](const auto&) { ++ropeMessages; });
    // This level has no hero to tap for, so the message that ends the tap phase is published
    // directly.
    MessageExtension::Publish(Code::Quib::GameEvents::Messages::TapToPlayEndedMessage());
    ASSERT_EQ(level.Point(), CameraPointName::OnRunFloating);

    // Created just before the message, so what was logged while loading can't satisfy the checks.
    Engine::Log::CaptureSink log;
    MessageExtension::Publish(Quib::Hero::Message::HeroOnRopeMessage(true));
    EXPECT_TRUE(log.Contains("no camera point named 'OnRope'"));
    EXPECT_TRUE(log.Contains("no camera move settings named 'OnRope'"));
    EXPECT_EQ(level.Point(), CameraPointName::OnRunFloating);
    EXPECT_EQ(level.Settings(), CameraMoveSettingsName::Default);
    EXPECT_EQ(ropeMessages, 1);
    // Called directly, the switch throws for a missing point; the same lack met through a message
    // came out as a log line above.
    EXPECT_THROW(level.Points().SetCameraPoint(CameraPointName::Finish), CameraPointNotFoundException);
}

TEST_F(CameraRigTest, WithoutAPortraitPointTheCameraIsNeverBound) {
    // Must exist before the level, as both errors are logged while it loads.
    Engine::Log::CaptureSink log;
    const json objects = json::array(
        {{{"name", "MainCamera"},
          {"position", {1, 2, 3}},
          {"components", {{{"type", "Camera"}}, {{"type", "CameraPointsSwitch"}}, {{"type", "CameraMain"}}}}},
         {{"name", "Running"}, {"components", {{{"type", "CameraPoint"}, {"cameraPointName", "OnRunFloating"}}}}}});
    Level level(objects);
    EXPECT_TRUE(log.Contains("no camera point named 'Portrait'"));
    EXPECT_TRUE(log.Contains("CameraMain.OnStart on 'MainCamera': no current camera point"));
    // OnRunFloating does exist here, so this message asks for a point that can be found; even so
    // the camera must stay put, because the binding at the start failed.
    MessageExtension::Publish(Code::Quib::GameEvents::Messages::TapToPlayEndedMessage());
    level.Frames(10);
    EXPECT_EQ(level.Camera().Position(), glm::vec3(1, 2, 3)) << "never bound, never moved";
    EXPECT_EQ(level.Main().CurrentSettings(), nullptr);
}

// The switch and CameraMain subscribe before any point or settings entry announces itself, and
// the follow target moves before CameraMain, whatever the order of the objects in the file: the
// build list's creation order sees to it. Without that table the announcements are lost.
TEST_F(CameraRigTest, TheBuildListCreatesTheRigsSubscribersFirst) {
    // Deliberately the wrong way round: points and settings stand before MainCamera, CameraMain
    // before the switch, and the followed target last.
    const json objects = json::array(
        {{{"name", "Points"},
          {"components", {{{"type", "CameraTargetFollower"}, {"target", "#Target"}}}},
          {"children",
           {{{"name", "Portrait"},
             {"position", {0, 2, -3}},
             {"components",
              {{{"type", "CameraPoint"}, {"cameraPointName", "Portrait"}},
               {{"type", "MeshFilter"}, {"mesh", "Box"}},
               {{"type", "MeshRenderer"}}}}}}}},
         {{"name", "RopeSettings"}, {"components", {{{"type", "CameraMoveSettingsComponent"}, {"settingsName", "OnRope"}}}}},
         {{"name", "MainCamera"},
          {"components", {{{"type", "Camera"}}, {{"type", "CameraMain"}}, {{"type", "CameraPointsSwitch"}}}}},
         {{"name", "Target"}, {"position", {0, 0, 10}}}});

    Level ordered(objects);
    EXPECT_EQ(ordered.Point(), CameraPointName::Portrait);
    // Default plus the OnRope entry, which stands before CameraMain in the file and still had to
    // be heard.
    EXPECT_EQ(ordered.Main().Settings().size(), 2u);
    EXPECT_FALSE(ordered.Object("Portrait").Get<Engine::Graphics::MeshRenderer>()->Enabled()) << "marker hidden";
    // The follower puts Points on the target at z = 10, and the child's offset (0, 2, -3) gives
    // (0, 2, 7). A camera reset before that move would stand at z = -3.
    EXPECT_EQ(ordered.Camera().Position(), glm::vec3(0, 2, 7)) << "the point had followed its target before the reset";
    // A target moved in a frame is followed in the same frame's late update, before the camera.
    ordered.Object("Target").GetTransform().SetPosition({0, 0, 20});
    // One frame takes the point to z = 20 - 3 = 17, while the camera covers only part of the way.
    // Had the camera moved first, it would still have aimed at 7 and stayed there, so any z above
    // 7 proves the order.
    ordered.Frames(1);
    EXPECT_EQ(ordered.Object("Portrait").GetTransform().Position(), glm::vec3(0, 2, 17));
    EXPECT_GT(ordered.Camera().Position().z, 7.0f);

    // A fresh sink, opened after the ordered level has loaded, so only the second level's messages
    // count.
    Engine::Log::CaptureSink log;
    json unordered = ShippedBuildList();
    // An empty table instead of the shipped one; the scene itself stays the same, so the creation
    // order is the only difference between the two levels.
    unordered["creationOrder"] = json::object();
    Level plain(objects, unordered);
    EXPECT_TRUE(log.Contains("no camera point named 'Portrait'"));
    // Only Default is left: the OnRope entry announced itself before CameraMain was listening.
    EXPECT_EQ(plain.Main().Settings().size(), 1u);
}

// The hero runs below a finish gate that opens for it: its beam and labels fade while they stand
// between the camera and the ball, in steady steps, and come back once the ball is clear of them.
TEST(SightLineFadeTest, AFinishGatesBeamFadesWhileItHidesTheHero) {
    json objects = LevelObjects();
    objects.push_back({{"template", "templates/finish_gate.json"},
                       {"name", "Gate"},
                       {"position", {0, 0, 16}},
                       {"overrides", {{":SimpleFinishGate", {{"maxStackValue", 100}}}}}});
    Level level(objects);
    level.Object("Hero").GetInChildren<Quib::Hero::HeroStack>()->AddThread(10);
    const auto& fade = *level.Object("Gate").Get<Quib::Interactive::SightLineFade>();
    const auto& beam = *level.Object("Beam").Get<Engine::Graphics::MeshRenderer>();
    const auto& multiplier = *level.Object("Multiplier").Get<Engine::Graphics::TextLabel>();
    const float labelAlpha = multiplier.Color().a;
    const Engine::Transform& ball = level.Object("Stack").GetTransform();
    level.Tap();
    int blocked = 0, longestBlock = 0, clearAfter = 0;
    float least = 1.0f, steepest = 0.0f, previous = beam.Opacity();
    for (int frame = 0; frame < 6 * 60; ++frame) {
        level.Frames(1);
        const bool blocks = fade.Blocks(level.Camera().Position(), ball.Position());
        blocked = blocks ? blocked + 1 : 0;
        longestBlock = std::max(longestBlock, blocked);
        least = std::min(least, beam.Opacity());
        steepest = std::max(steepest, std::abs(beam.Opacity() - previous));
        previous = beam.Opacity();
        EXPECT_NEAR(multiplier.Color().a, labelAlpha * beam.Opacity(), 1e-6f) << "the labels fade with the beam";
        if (!blocks && longestBlock > 0) clearAfter = clearAfter + 1;
    }
    ASSERT_GT(longestBlock, 10) << "the beam hid the ball for a while";
    EXPECT_FLOAT_EQ(least, 0.125f) << "faded to about 0.12, in 32nds";
    EXPECT_LE(steepest, 0.16f) << "a ramp over 0.15 s, not a jump";
    ASSERT_GT(clearAfter, 30);
    EXPECT_FLOAT_EQ(beam.Opacity(), 1.0f) << "back once the ball is clear";
}

}  // namespace
