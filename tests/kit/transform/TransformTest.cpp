// The transform helpers: a world offset kept from the parent, a pinned pose, renderers hidden on
// the first frame, and a rigid-body mover whose raised speed decays back to its default.
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/EngineComponents.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/TextLabel.h"
#include "kit/KitTypes.h"
#include "kit/time/GameTime.h"
#include "kit/transform/ConstrainedTransform.h"
#include "kit/transform/FixedTransform.h"
#include "kit/transform/Mover.h"
#include "tests/support/TestWorld.h"

namespace Zelmaron::Transforms {
namespace {

using nlohmann::json;

// Opens the mover's inner speed and fixed step to the test, so steps can be counted one by one
// without running world frames. The name it registers under must match the "type" in the mover
// test's scene.
class TestMover final : public Mover {
public:
    static void Register(Engine::TypeRegistry& types) { RegisterFields(types.Component<TestMover>("TransformTestMover")); }
    void Boost(float speed) { Speed = speed; }
    void Step() { OnFixedUpdate(); }
};

glm::quat Euler(float x, float y, float z) { return glm::quat(glm::radians(glm::vec3(x, y, z))); }
// q and -q describe the same rotation, hence the absolute value. The dot product is the cosine of
// half the angle between the two, so the threshold lets through a difference of about half a
// degree.
bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " [" << i << "]";
}

class TransformTest : public ::testing::Test {
protected:
    // The component types have to be in the registry before Build loads a scene that names them.
    // This runs before each test, so the registrations are repeated on the same global registry.
    void SetUp() override {
        Engine::RegisterEngineComponents();
        Zelmaron::RegisterTypes(Engine::TypeRegistry::Global());
        TestMover::Register(Engine::TypeRegistry::Global());
    }
    // Replaces the world of the previous case, so references obtained through Find before this
    // call must not be used after it. The new world is constructed before the old one is
    // destroyed.
    void Build(json objects) {
        world = std::make_unique<TestSupport::TestWorld>(TestSupport::Scenes{{{"objects", std::move(objects)}}});
        world->Load(0);
    }
    // The result is dereferenced without a check, so the name must exist in the scene just built.
    Engine::GameObject& Find(const char* name) { return *world->Runtime().Find(name); }

    std::unique_ptr<TestSupport::TestWorld> world;
};

TEST_F(TransformTest, ConstrainedTransformKeepsItsWorldOffsetFromTheTurningParentAndItsOwnRotation) {
    // Left free, the child's local offset (0, 1, 0) turns with the parent into (-1, 0, 0), which
    // puts it at (3, 0, 0) + (-1, 0, 0) = (2, 0, 0). Held, the world offset stays (0, 1, 0) and
    // gives (3, 1, 0).
    struct Case {
        const char* what;
        bool position, rotation, enabled;
        glm::vec3 expectedPosition;
        bool keepsRotation;
    };
    // The parent moves from (2, 0, 0) to (3, 0, 0) and turns 90 degrees about z; the child sits 1 above it.
    const Case cases[] = {
        {"both", true, true, true, {3, 1, 0}, true},
        {"position only", true, false, true, {3, 1, 0}, false},
        {"rotation only", false, true, true, {2, 0, 0}, true},
        {"disabled", true, true, false, {2, 0, 0}, false},
    };
    for (const Case& c : cases) {
        const json constraint = {{"type", "ConstrainedTransform"}, {"constrainPosition", c.position}, {"constrainRotation", c.rotation}};
        Build({{{"name", "Parent"},
                {"position", {2, 0, 0}},
                {"children", {{{"name", "Child"}, {"position", {0, 1, 0}}, {"rotation", {0, 30, 0}}, {"components", {constraint}}}}}}});
        Engine::Transform& child = Find("Child").GetTransform();
        child.GetGameObject().Get<ConstrainedTransform>()->SetEnabled(c.enabled);
        Engine::Transform& parent = Find("Parent").GetTransform();
        parent.SetPosition({3, 0, 0});
        parent.SetRotation(Euler(0, 0, 90));
        world->Frames(1);
        ExpectNear(child.Position(), c.expectedPosition, c.what);
        // Comparing with the flag also checks the free rows: there the child must have turned with
        // its parent, not merely be allowed to.
        EXPECT_EQ(SameRotation(child.Rotation(), Euler(0, 30, 0)), c.keepsRotation) << c.what;
    }
}

TEST_F(TransformTest, FixedTransformPinsOnlyWhatItConstrains) {
    struct Case {
        bool position, rotation;
    };
    for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        const json pin = {{"type", "FixedTransform"}, {"constrainPosition", c.position}, {"constrainRotation", c.rotation}};
        Build({{{"name", "Pinned"}, {"position", {1, 2, 3}}, {"rotation", {0, 30, 0}}, {"components", {pin}}}});
        Engine::Transform& t = Find("Pinned").GetTransform();
        // The pose from the scene is the one to be pinned. Both halves are moved away from it, so
        // after one frame a pinned half must have returned and a free half must have kept the new
        // value.
        t.SetPosition({5, 5, 5});
        t.SetRotation(Euler(0, 90, 0));
        world->Frames(1);
        const std::string what = std::string("position ") + (c.position ? "pinned" : "free") + ", rotation " + (c.rotation ? "pinned" : "free");
        ExpectNear(t.Position(), c.position ? glm::vec3(1, 2, 3) : glm::vec3(5, 5, 5), what);
        EXPECT_TRUE(SameRotation(t.Rotation(), c.rotation ? Euler(0, 30, 0) : Euler(0, 90, 0))) << what;
    }
}

TEST_F(TransformTest, HideOnStartSwitchesOffTheRenderersOfTheObjectAndWithChildrenOfItsWholeTree) {
    const json renderer = {{"type", "MeshRenderer"}};
    for (bool children : {true, false}) {
        const json hide = {{"type", "HideOnStart"}, {"hideOnChildren", children}};
        Build({{{"name", "Shown"},
                {"components", {renderer, {{"type", "TextLabel"}, {"text", "hi"}}, hide}},
                {"children",
                 {{{"name", "Inner"}, {"components", {renderer}}},
                  {{"name", "Sleeping"}, {"active", false}, {"components", {renderer}}}}}}});
        // No frame is run after Build, so the renderers must already be off when the load returns.
        const std::string what = children ? "with children" : "the object alone";
        EXPECT_FALSE(Find("Shown").Get<Engine::Graphics::MeshRenderer>()->Enabled()) << what;
        EXPECT_FALSE(Find("Shown").Get<Engine::Graphics::TextLabel>()->Enabled()) << what;
        EXPECT_EQ(Find("Inner").Get<Engine::Graphics::MeshRenderer>()->Enabled(), !children) << what;
        Engine::GameObject& sleeping = Find("Shown").GetTransform().Find("Sleeping")->GetGameObject();
        // Waking the child checks that activation does not switch its renderer back on, and that
        // with hideOnChildren false it was left enabled.
        sleeping.SetActive(true);
        EXPECT_EQ(sleeping.Get<Engine::Graphics::MeshRenderer>()->Enabled(), !children) << what << ": an inactive child";
    }
}

TEST_F(TransformTest, MoverDrivesTheBodyAlongItsFacingKeepsTheVerticalAndDecaysARaisedSpeed) {
    Build({{{"name", "Cart"},
            {"rotation", {0, 90, 0}},
            {"components",
             {{{"type", "BoxCollider"}},
              {{"type", "Rigidbody"}, {"useGravity", false}},
              {{"type", "TransformTestMover"}, {"defaultSpeed", 5}, {"reducedAcceleration", 0.01}}}}}});
    auto& mover = *Find("Cart").Get<TestMover>();
    auto& body = *Find("Cart").Get<Engine::Physics::Rigidbody>();
    EXPECT_EQ(mover.CurrentSpeed(), 5.0f) << "starts at the default";

    // The speed goes 5.025, 5.015, 5.005, 4.995 over three steps of 0.01. The last drop passes the
    // default of 5 and is not clamped to it; the fourth step finds the speed below 5 and leaves it
    // there.
    mover.Boost(5.025f);
    body.SetVelocity({0, -3, 0});
    mover.Step();
    // The multiplier is computed once and then kept, so this read gives the same factor the step
    // used. The expected velocity holds the full 5.025 because the step applies the speed before
    // lowering it. A turn of 90 degrees about y points the facing from +z to +x.
    const float m = Misc::Runtime::GameTime::DeltaTimeWithMultiplier();
    ExpectNear(body.Velocity(), {5.025f * m, -3, 0}, "along +x, the facing; vertical kept");
    mover.Step();
    mover.Step();
    EXPECT_NEAR(mover.CurrentSpeed(), 4.995f, 1e-5f);
    mover.Step();
    EXPECT_NEAR(mover.CurrentSpeed(), 4.995f, 1e-5f) << "below the default it stays";
}

}  // namespace
}  // namespace Zelmaron::Transforms
