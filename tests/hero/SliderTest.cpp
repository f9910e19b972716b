// Sliding under the finger: the pointer delta of a frame, the step clamp, the current clamp read
// every frame, the model's turn toward the drag and back, and the simple strategy's fixed clamp.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "hero/HeroSettings.h"
#include "hero/HeroSlider.h"
#include "hero/SimpleSlideStrategy.h"
#include "hero/SlideWithModelRotationSlideStrategy.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::Input::InputEvent;
using Quib::Hero::HeroSettings;
using Quib::Hero::HeroSlider;
using Quib::Hero::SimpleSlideStrategy;
using Quib::Hero::SlideWithModelRotationSlideStrategy;

InputEvent Down(float x) { return {InputEvent::Kind::PointerDown, {x, 500.0f}, 0}; }
InputEvent Move(float x) { return {InputEvent::Kind::PointerMove, {x, 500.0f}, 0}; }
InputEvent Up(float x) { return {InputEvent::Kind::PointerUp, {x, 500.0f}, 0}; }

// Turns the forward axis by q and measures its angle in the ground plane, in degrees: 0 is
// straight ahead, and a quarter turn toward +x gives 90.
float Yaw(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

// A small world with just a settings and a slider component on the hero, and no mover, so the
// frame time is the test's choice and slide distances can be worked out by hand.
class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene names its components by type string, so the types are registered before the
        // world loads it.
        auto& types = Engine::TypeRegistry::Global();
        HeroSettings::Register(types);
        HeroSlider::Register(types);
        Quib::Stack::RandomMaterials::Register(types);
        nlohmann::json hero = {
            {"name", "Hero"},
            {"components",
             {{{"type", "HeroSettings"}, {"slideModel", "#Hero/Slide"}, {"rotationModel", "#Hero/Slide/Turn"}},
              {{"type", "HeroSlider"}}}},
            {"children", {{{"name", "Slide"}, {"children", {{{"name", "Turn"}}}}}}}};
        world = std::make_unique<TestSupport::TestWorld>(TestSupport::Scenes{{{"objects", {hero}}}});
        world->Load(0);
        settings = world->Runtime().Find("Hero")->Get<HeroSettings>();
        slider = world->Runtime().Find("Hero")->Get<HeroSlider>();
        slide = settings->SlideModel();
        turn = settings->RotationModel();
    }
    std::unique_ptr<TestSupport::TestWorld> world;
    // These pointers are borrowed from the loaded world, which owns the objects, and are valid
    // only as long as it lives.
    HeroSettings* settings = nullptr;
    HeroSlider* slider = nullptr;
    Engine::Transform* slide = nullptr;
    Engine::Transform* turn = nullptr;
};

// No strategy has been set here, so the slider is still in its starting state and a 200 px drag
// must leave the model where it is.
TEST_F(SliderTest, NullStrategyIgnoresDrags) {
    world->Frame({Down(100)});
    world->Frame({Move(300)});
    EXPECT_EQ(slide->Position().x, 0.0f);
}

// The slide is pixels * slide speed * frame time: 20 * 0.5 * 0.016 = 0.16. The turn covers a tenth
// of the remaining angle in that frame, so a target of 40 degrees gives 4.
TEST_F(SliderTest, TheModelFollowsTheFingerAndTurnsTowardTheDrag) {
    slider->SetStrategy(SlideWithModelRotationSlideStrategy(*settings, false));
    world->Frame({Down(100)}, 0.016);
    EXPECT_EQ(slide->Position().x, 0.0f);  // the press itself gives a zero delta
    world->Frame({Move(120)}, 0.016);      // 20 px to the right
    EXPECT_NEAR(slide->Position().x, 0.16f, 1e-5f);
    EXPECT_NEAR(Yaw(turn->Rotation()), 4.0f, 0.2f);  // a tenth of the way to +40 degrees
    world->Frame({Up(120)}, 0.016);
    const float afterRelease = Yaw(turn->Rotation());
    EXPECT_LT(afterRelease, 4.0f);  // easing back to straight
    EXPECT_GT(afterRelease, 0.0f);
}

// The first case meets the clamp: 4.9 + 6 * 0.05 = 5.2, cut to 5. The others test the step limit:
// 70 px would move 3.5 units, which clampStep cuts to 2 in either direction and which passes whole
// without it.
TEST_F(SliderTest, StepAndClampLimits) {
    struct Case {
        bool clampStep;
        float startX;
        float dragPx;     // to the right
        float expectedX;
    };
    // slide speed 0.5, frame 0.1 s: 1 px moves 0.05 units
    for (Case c : {Case{false, 4.9f, 6, 5.0f}, Case{true, 0.0f, 70, 2.0f}, Case{true, 0.0f, -70, -2.0f},
                   Case{false, 0.0f, 70, 3.5f}}) {
        slide->SetPosition({c.startX, 0, 0});
        slider->SetStrategy(SlideWithModelRotationSlideStrategy(*settings, c.clampStep));
        world->Frame({Down(200)}, 0.1);
        world->Frame({Move(200 + c.dragPx)}, 0.1);
        EXPECT_NEAR(slide->Position().x, c.expectedX, 1e-4f) << c.clampStep << " " << c.dragPx;
        // Lifting the finger ends the drag, so the next case's press begins a new one with a zero
        // delta.
        world->Frame({Up(200 + c.dragPx)}, 0.1);
    }
}

TEST_F(SliderTest, TurningStrategyReadsTheCurrentClampButTheSimpleOneKeepsTheDefault) {
    settings->SetNewClamp({-5.0f, 1.5f});
    slider->SetStrategy(SlideWithModelRotationSlideStrategy(*settings, false));
    world->Frame({Down(0)}, 0.1);
    world->Frame({Move(100)}, 0.1);  // would move 5 units
    EXPECT_FLOAT_EQ(slide->Position().x, 1.5f);
    world->Frame({Up(100)}, 0.1);

    slider->SetStrategy(SimpleSlideStrategy(*settings, false));
    // The model still stands at 1.5 from the first half, so 5 more units would take it to 6.5. It
    // stops at 5, the default limit, although the narrowed clamp is still set.
    world->Frame({Down(0)}, 0.1);
    world->Frame({Move(100)}, 0.1);
    EXPECT_FLOAT_EQ(slide->Position().x, 5.0f);
}

TEST_F(SliderTest, ReverseAndZeroRotation) {
    slider->ReverseRotation();  // null strategy: nothing
    EXPECT_NEAR(Yaw(turn->Rotation()), 0.0f, 1e-4f);
    slider->SetStrategy(SlideWithModelRotationSlideStrategy(*settings, false));
    slider->ReverseRotation();
    // A half turn can come out as +180 or -180 degrees depending on the sign of a tiny x, hence
    // the absolute value.
    EXPECT_NEAR(std::abs(Yaw(turn->Rotation())), 180.0f, 1e-3f);
    slider->SetRotationToZero();
    EXPECT_NEAR(Yaw(turn->Rotation()), 0.0f, 1e-4f);
}

}  // namespace
