// Rigid bodies through components: gravity, impulses, constraints, the kinematic switch, colliders
// on child objects; collider bounds and attachment; bad values; installing physics late.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "SceneTestUtil.h"
#include "engine/core/Runtime.h"
#include "engine/log/CaptureSink.h"
#include "engine/physics/components/BoxCollider.h"
#include "engine/physics/components/CapsuleCollider.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/physics/components/SphereCollider.h"

namespace Engine::Physics::SceneTest {
namespace {

// A dynamic cube whose collider sits on a child object falls onto static ground, takes an impulse,
// and stops being simulated once kinematic; a second cube with x frozen ignores a sideways push.
TEST(SceneBodies, DynamicCubeFallsTakesAnImpulseAndStopsWhenKinematic) {
    PhysicsScene scene;
    scene.Add(Obj("Ground", {0, 0, 0}, {Box({40, 1, 40})}));
    scene.Add(Obj("Cube", {0, 5, 0}, {{{"type", "Rigidbody"}, {"mass", 2.0}}},
                  {{"children", json::array({Obj("Shape", {0, 0, 0}, {Box({1, 1, 1})})})}}));
    scene.Add(Obj("Frozen", {10, 0.5f + 0.005f, 0}, {Box({1, 1, 1}), {{"type", "Rigidbody"}, {"freezePositionX", true}}}));
    ContactRecorder rec;
    rec.Watch(scene.ColliderOf("Ground"));
    Transform& cube = scene.Find("Cube").GetTransform();
    auto& body = *scene.Find("Cube").Get<Rigidbody>();
    EXPECT_EQ(scene.Find("Shape").Get<Collider>()->AttachedRigidbody(), &body);

    scene.Steps(10);
    EXPECT_LT(cube.Position().y, 5.0f);
    EXPECT_NEAR(body.Velocity().y, -9.81f * 10 * Step, 0.05f);
    scene.Steps(100);
    EXPECT_NEAR(cube.Position().y, 1.0f, 0.05f);  // resting on the ground's top at 0.5
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"Ground collision enter Frozen", "Ground collision enter Shape"}));
    EXPECT_NEAR(scene.ColliderOf("Shape").Bounds().min.y, 0.5f, 0.05f);  // the child follows the body

    body.AddImpulse({0, 0, 10});  // 10 N s on 2 kg
    EXPECT_NEAR(body.Velocity().z, 5.0f, 1e-3f);
    auto& frozen = *scene.Find("Frozen").Get<Rigidbody>();
    frozen.AddImpulse({5, 0, 0});
    scene.Steps(10);
    EXPECT_GT(cube.Position().z, 0.5f);
    EXPECT_FLOAT_EQ(scene.Find("Frozen").GetTransform().Position().x, 10.0f);

    body.SetIsKinematic(true);
    const glm::vec3 held = cube.Position();
    scene.Steps(20);
    EXPECT_EQ(cube.Position(), held);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
    // Dynamic again, and teleported by its transform: it falls from where it was put.
    body.SetIsKinematic(false);
    cube.SetPosition(held + glm::vec3(0, 3, 0));
    scene.Steps(5);
    EXPECT_LT(cube.Position().y, held.y + 3.0f);
    EXPECT_GT(cube.Position().y, held.y + 2.0f);
    EXPECT_LT(body.Velocity().y, -0.5f);
}

// World bounds from the transform as it is now: before any step, and for a disabled collider.
TEST(SceneBodies, BoundsOfEachShapeWithScaleAndRotation) {
    PhysicsScene scene;
    const json objects = json::array({
        Obj("Box", {1, 0, 0}, {{{"type", "BoxCollider"}, {"center", Vec({0, 1, 0})}, {"size", Vec({2, 2, 2})}}},
            {{"scale", Vec({2, 1, 1})}}),
        Obj("Sphere", {0, 0, 0}, {{{"type", "SphereCollider"}, {"radius", 0.5}}}, {{"scale", Vec({1, 3, 1})}}),
        Obj("CapsuleX", {0, 0, 0}, {{{"type", "CapsuleCollider"}, {"radius", 0.5}, {"height", 3}, {"direction", 0}}}),
        Obj("CapsuleTurned", {0, 0, 0}, {{{"type", "CapsuleCollider"}, {"radius", 0.5}, {"height", 3}, {"direction", 0}}},
            {{"rotation", Vec({0, 0, 90})}}),
    });
    for (const auto& o : objects) scene.Add(o);
    scene.ColliderOf("Sphere").SetEnabled(false);
    struct Case {
        const char* name;
        glm::vec3 min, max;
    };
    for (const Case& c : {Case{"Box", {-1, 0, -1}, {3, 2, 1}}, Case{"Sphere", {-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f}},
                          Case{"CapsuleX", {-1.5f, -0.5f, -0.5f}, {1.5f, 0.5f, 0.5f}},
                          Case{"CapsuleTurned", {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}}}) {
        SCOPED_TRACE(c.name);
        const Bounds b = scene.ColliderOf(c.name).Bounds();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(b.min[i], c.min[i], 1e-5f);
            EXPECT_NEAR(b.max[i], c.max[i], 1e-5f);
        }
    }
}

TEST(SceneBodies, ColliderBelongsToTheNearestEnabledBody) {
    PhysicsScene scene;
    scene.Add(Obj("Root", {0, 0, 0}, {Kinematic()},
                  {{"children", json::array({Obj("Mid", {0, 0, 0}, {Kinematic()},
                                                 {{"children", json::array({Obj("Leaf", {0, 0, 0}, {Box({1, 1, 1})})})}})})}}));
    scene.Add(Obj("Loose", {0, 0, 0}, {Box({1, 1, 1})}));
    Collider& leaf = scene.ColliderOf("Leaf");
    auto* mid = scene.Find("Mid").Get<Rigidbody>();
    EXPECT_EQ(leaf.AttachedRigidbody(), mid);
    mid->SetEnabled(false);
    EXPECT_EQ(leaf.AttachedRigidbody(), scene.Find("Root").Get<Rigidbody>());
    EXPECT_EQ(scene.ColliderOf("Loose").AttachedRigidbody(), nullptr);

    // The static collider and the kinematic one (now on Root) touch: moving Root moves the leaf.
    ContactRecorder rec;
    rec.Watch(leaf);
    scene.Steps();
    EXPECT_EQ(rec.Take(), std::vector<std::string>{"Leaf collision enter Loose"});
    scene.MoveTo("Root", {0, 10, 0});
    scene.Steps();
    EXPECT_EQ(rec.Take(), std::vector<std::string>{"Leaf collision exit Loose"});
}

TEST(SceneBodies, BadValuesAreReportedAndNeverCrash) {
    Log::CaptureSink log;
    PhysicsScene scene;
    // A negative size in a file is refused by the load (and by `skein check`), naming the field.
    try {
        scene.Add(Obj("Bad", {0, 0, 0}, {{{"type", "BoxCollider"}, {"size", Vec({1, -1, 1})}}}));
        ADD_FAILURE() << "a negative collider size loads";
    } catch (const SceneLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("/components/0/size"), std::string::npos) << e.what();
    }
    scene.Add(Obj("Hero", {0, 0, 0}, {Box({1, 1, 1}), Kinematic()}));

    scene.Find("Hero").SetLayer(40);
    auto& sphere = scene.Find("Hero").Add<SphereCollider>();
    sphere.SetRadius(-2.0f);
    scene.Steps(2);
    EXPECT_TRUE(log.Contains("layer 40 is outside 0-31"));
    EXPECT_TRUE(log.Contains("radius must be finite and >= 0"));
    EXPECT_THROW(scene.Find("Hero").Get<Rigidbody>()->SetMass(0.0f), std::invalid_argument);
}

// The first collider or body brings the runtime's physics system into being; it outlives every
// object, so tearing the runtime down with colliders alive is safe.
TEST(SceneBodies, TheFirstColliderMakesThePhysicsSystem) {
    RegisterTypes registered;
    auto world = std::make_unique<TestSupport::TestWorld>(TestSupport::Scenes{}, json{{"fixedStep", Step}});
    Runtime& runtime = world->Runtime();
    EXPECT_EQ(runtime.FindSystem<PhysicsSystem>(), nullptr);
    runtime.InstantiateJson(json::array({Obj("Hero", {0, 0, 0}, {Box({1, 1, 1}), Kinematic()}), Obj("Wall", {0, 0, 0}, {Box({1, 1, 1})})}),
                            "test.json");
    ASSERT_NE(runtime.FindSystem<PhysicsSystem>(), nullptr);
    EXPECT_TRUE(runtime.Find("Hero")->Get<Collider>()->IsRegistered());
    EXPECT_TRUE(runtime.Find("Hero")->Get<Rigidbody>()->IsRegistered());
    ContactRecorder rec;
    rec.Watch(*runtime.Find("Hero")->Get<Collider>());
    world->Frames(1, Step);
    EXPECT_EQ(rec.Take(), std::vector<std::string>{"Hero collision enter Wall"});
    world.reset();
}

}  // namespace
}  // namespace Engine::Physics::SceneTest
