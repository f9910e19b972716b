// Every presentation component placed in one scene file, run in the frame loop; spline follower
// and spline mesh behaviour; bad data reported with file and JSON path.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/anim/components/Animator.h"
#include "engine/fx/components/ParticleSystemComponent.h"
#include "engine/spline/components/SplineComponent.h"
#include "engine/spline/components/SplineFollowerComponent.h"
#include "engine/spline/components/SplineMeshComponent.h"
#include "engine/tween/components/TweenAnimation.h"
#include "tests/engine/presentation/PresentationWorld.h"

using namespace PresentationTest;
using Engine::Splines::SplineComponent;
using Engine::Splines::SplineFollowerComponent;
using Engine::Splines::SplineMeshComponent;

namespace {

// Loads scenes from JSON, drives their components by direct calls and by frames, and reads the
// results back from transforms, generated meshes and events. Scene() and these assets form the
// common set-up: the controller names the idle clip by its path, and the clip's track names Hero's
// child Model, so the names in both must stay in step. Most expected numbers follow from the
// straight rope, where a distance along the curve is simply a z value. The last test works the
// other way round and expects the World constructor to throw.
const Assets kHeroAssets = {
    {"anim/idle.json",
     {{"type", "AnimationClip"}, {"name", "Idle"}, {"length", 1}, {"loop", true},
      {"tracks", {{{"path", "Model"}, {"property", "position"}, {"keys", {{{"time", 0}, {"value", {0, 0, 0}}}}}}}}}},
    {"anim/hero.json",
     {{"type", "AnimatorController"},
      {"parameters", {{{"name", "WalkTrigger"}, {"type", "trigger"}}}},
      {"states", {{{"name", "Idle"}, {"clip", "anim/idle.json"}}, {{"name", "Walk"}}}},
      {"transitions", {{{"from", "Idle"}, {"to", "Walk"}, {"conditions", {{{"parameter", "WalkTrigger"}}}}}}}}},
};

// A straight rope 10 long along +Z, with a tube on it and a hero that rides it.
json Scene() {
    // The points use both accepted forms, a bare array and an object with a position and size. Ten
    // segments over a length of 10 put one tube ring at each whole unit of z.
    return json::parse(R"([
      {"name": "Rope", "id": "rope", "components": [
        {"type": "Spline", "points": [[0, 0, 0], [0, 0, 5], {"position": [0, 0, 10], "size": 1}]},
        {"type": "SplineMesh", "segments": 10, "sides": 4, "radius": 0.1, "clipTo": 1}]},
      {"name": "Hero", "children": [{"name": "Model"}], "components": [
        {"type": "SplineFollower", "spline": "#rope", "orientAlongCurve": true},
        {"type": "Animator", "controller": "anim/hero.json"}]},
      {"name": "Pulse", "components": [
        {"type": "TweenAnimation", "target": "scale", "from": 0, "to": 1, "duration": 0.5, "ease": "OutBack"}]},
      {"name": "Sparks", "components": [
        {"type": "ParticleSystem", "config": {"looping": false, "rateOverTime": 0, "bursts": [{"time": 0, "count": 6}]}}]}
    ])");
}

}  // namespace

// Half a second is 30 frames, enough for Pulse to finish its 0.5 s tween, so the overshoot of
// OutBack is over when the scale is read. Nothing sets WalkTrigger, so the animator must still be
// in Idle.
TEST(PresentationScene, EveryComponentLoadsAndRuns) {
    World world(Scene(), kHeroAssets);
    world.Run(0.5);
    EXPECT_NEAR(world.Object("Pulse").GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(world.Get<Engine::Fx::ParticleSystemComponent>("Sparks").AliveCount(), 6u);
    auto& animator = world.Get<Engine::Anim::Animator>("Hero");
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator.CurrentClipLength(0), 1.0f);
    EXPECT_NEAR(world.Get<SplineComponent>("Rope").Length(), 10.0f, 1e-3f);
    EXPECT_GT(world.Get<Engine::Graphics::MeshFilter>("Rope").Generated().VertexCount(), 0u);
    // The scene has one Animator and one SplineFollower, hence one entry in each of these phases.
    EXPECT_EQ(world.Runtime().TickCount(Engine::Tick::Animation), 1u);
    EXPECT_EQ(world.Runtime().TickCount(Engine::Tick::Follow), 1u);
}

TEST(PresentationScene, FollowerStopsAtTheEndAndRaisesEndReachedOnce) {
    World world(Scene(), kHeroAssets);
    auto& follower = world.Get<SplineFollowerComponent>("Hero");
    Engine::Transform& hero = world.Object("Hero").GetTransform();
    std::vector<float> ends;
    // The event is raised from inside Move, so the handler sees the transform as Move left it.
    auto sub = follower.EndReached().Add([&](float fraction) {
        ends.push_back(fraction);
        EXPECT_NEAR(hero.Position().z, 10.0f, 1e-3f);  // placed before the event
    });

    // No frame runs between Move and the check: Move places the object itself. On this rope a
    // distance of 4 is z = 4.
    EXPECT_FALSE(follower.Move(4.0f));
    EXPECT_NEAR(hero.Position().z, 4.0f, 1e-3f);
    // 4 + 100 overshoots the length of 10, so the follower is held at the end. The next Move
    // starts there and must neither report nor raise the end again.
    EXPECT_TRUE(follower.Move(100.0f));
    EXPECT_FALSE(follower.Move(1.0f));
    EXPECT_NEAR(hero.Position().z, 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(follower.Fraction(), 1.0f);
    EXPECT_EQ(ends, std::vector<float>{1.0f});

    // Disabled it neither moves nor places; enabled again it keeps the object on a moving rope.
    follower.SetEnabled(false);
    EXPECT_FALSE(follower.Move(-5.0f));
    // Moving the rope sideways shows whether a disabled follower still places its object: x would
    // become 3.
    world.Object("Rope").GetTransform().SetPosition({3, 0, 0});
    world.Frames(1);
    EXPECT_NEAR(hero.Position().x, 0.0f, 1e-4f);
    follower.SetEnabled(true);
    // Half of the rope is a distance of 5, which with the rope now at x = 3 gives (3, 0, 5). The
    // Move of 5 below then lands exactly on the end.
    follower.Restart(0.5f);
    world.Frames(1);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(hero.Position(), glm::vec3(3, 0, 5), 1e-3f)));
    EXPECT_TRUE(follower.Move(5.0f));  // armed again by Restart
    EXPECT_EQ(ends.size(), 2u);
}

TEST(PresentationScene, SplineMeshFollowsItsClipRange) {
    World world(Scene(), kHeroAssets);
    auto& mesh = world.Get<SplineMeshComponent>("Rope");
    auto& filter = world.Get<Engine::Graphics::MeshFilter>("Rope");
    const std::size_t full = filter.Generated().VertexCount();
    ASSERT_EQ(full % 11, 0u);  // 10 segments: 11 rings
    // Vertices per ring are worked out from the full mesh, so the test doesn't depend on how many
    // a ring of four sides takes.
    const std::size_t ring = full / 11;

    struct Case {
        float from, to;
        std::size_t rings;
    };
    // A range of 0 to 0.5 spans 5 of the 10 segments, so 6 rings. 0.25 to 0.3 is only half a
    // segment but still needs 2 rings, an end of 2.0 counts as 1.0 and gives all 11, and an empty
    // range gives none.
    for (const Case c : {Case{0.0f, 0.5f, 6}, Case{0.25f, 0.3f, 2}, Case{0.0f, 2.0f, 11}, Case{0.6f, 0.6f, 0}}) {
        const auto version = filter.Version();
        mesh.SetClipFrom(c.from);
        mesh.SetClipTo(c.to);
        world.Frames(1);
        EXPECT_EQ(filter.Generated().VertexCount(), c.rings * ring) << c.from << ".." << c.to;
        // Each case changes at least one end of the range left by the case before, so the version
        // must rise every time, even when the mesh becomes empty.
        EXPECT_GT(filter.Version(), version);
    }
    EXPECT_FLOAT_EQ(mesh.ClipTo(), 0.6f);
    const auto version = filter.Version();
    mesh.SetClipTo(0.6f);
    world.Frames(2);
    EXPECT_EQ(filter.Version(), version);  // nothing changed, nothing rebuilt
}

// The spiral drawer's use: points replaced in world coordinates, a minimum cross-section, and a
// mesh on a child object, built in the child's own space.
TEST(PresentationScene, WorldPointsAndAMeshOnAChild) {
    // The spline starts with no points, which must load without error. Tube names no spline of its
    // own and uses the one on its parent.
    const json objects = json::parse(R"([
      {"name": "Spiral", "position": [0, 0, 2], "components": [{"type": "Spline", "points": []}],
       "children": [{"name": "Tube", "position": [0, 1, 0],
                     "components": [{"type": "SplineMesh", "sides": 4, "segments": 4, "radius": 0.1}]}]}
    ])");
    World world(objects);
    auto& spline = world.Get<SplineComponent>("Spiral");
    // Spiral stands at z = 2, so world z 2 and 6 are stored as local 0 and 4, while AtFraction
    // gives world positions again.
    const std::vector<Engine::Splines::ControlPoint> points = {{{0, 0, 2}}, {{0, 0, 6}}};
    spline.SetPointsWorld(points);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(spline.Points()[1].position, glm::vec3(0, 0, 4), 1e-5f)));
    EXPECT_NEAR(spline.AtFraction(1.0f).position.z, 6.0f, 1e-4f);

    auto& mesh = world.Get<SplineMeshComponent>("Tube");
    // The tube's own radius is below this minimum, so the minimum decides its size: 0.1 times 3.
    mesh.SetMinScale(0, {3.0f, 3.0f, 1.0f});
    EXPECT_THROW(mesh.SetMinScale(1, glm::vec3(1.0f)), std::out_of_range);
    world.Frames(1);
    // Read only after a frame has run, since the new points and scale reach the mesh there.
    const auto& positions = world.Get<Engine::Graphics::MeshFilter>("Tube").Generated().positions;
    ASSERT_FALSE(positions.empty());
    // Start values far outside the mesh, so the first vertex replaces both. With four sides a
    // vertex lies straight above and below the curve, so the extremes show the full radius.
    float lowest = 1e9f, highest = -1e9f;
    for (const auto& p : positions) {
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    // The curve runs at y = -1 in the tube's space; the radius is 0.1 scaled up to 0.3.
    EXPECT_NEAR(lowest, -1.3f, 1e-3f);
    EXPECT_NEAR(highest, -0.7f, 1e-3f);
}

// The condition in bad.json asks for "Gone" while the only parameter is "Go". That error lies
// inside an asset, yet it must be reported at the scene field that names the asset, with the place
// inside the asset in the message.
TEST(PresentationScene, BadDataNamesFileAndPath) {
    const Assets assets = {
        {"anim/bad.json",
         {{"type", "AnimatorController"},
          {"parameters", {{{"name", "Go"}, {"type", "trigger"}}}},
          {"states", {{{"name", "A"}}, {{"name", "B"}}}},
          {"transitions", {{{"from", "A"}, {"to", "B"}, {"conditions", {{{"parameter", "Gone"}}}}}}}}},
    };
    // `field` is the end of the expected JSON path and `detail` a piece of text the message must
    // contain. For example, "points/0" becomes "/objects/0/components/0/points/0".
    struct Case {
        json component;
        std::string field;
        std::string detail;
    };
    const std::vector<Case> cases = {
        {{{"type", "TweenAnimation"}, {"ease", "Bouncy"}}, "ease", "unknown ease 'Bouncy'"},
        {{{"type", "TweenAnimation"}, {"loopType", "pingpong"}}, "loopType", "pingpong"},
        {{{"type", "Animator"}, {"controller", "anim/bad.json"}}, "controller", "/transitions/0/conditions/0/parameter"},
        {{{"type", "ParticleSystem"}, {"config", {{"startColor", "red"}}}}, "config", "/startColor"},
        {{{"type", "Spline"}, {"points", {{0, 0}}}}, "points/0", "expected an array of 3 numbers"},
        {{{"type", "SplineMesh"}, {"shape", "Cone"}}, "shape", "Cone"},
    };
    // Each case gets its own World with a single faulty component. Loading happens in the
    // constructor, so reaching ADD_FAILURE means the bad data was accepted.
    for (const Case& c : cases) {
        try {
            World world(json::array({Obj("Thing", json::array({c.component}))}), assets);
            ADD_FAILURE() << "no error for " << c.component.dump();
        } catch (const Engine::SceneLoadError& e) {
            // Must hold before front() is used. It also checks that one mistake gives one error,
            // without others following from it.
            ASSERT_EQ(e.Errors().size(), 1u) << e.what();
            const Engine::DataError& error = e.Errors().front();
            EXPECT_EQ(error.File(), "scenes/0.json");
            EXPECT_EQ(error.Path(), "/objects/0/components/0/" + c.field);
            EXPECT_NE(std::string(error.what()).find(c.detail), std::string::npos) << error.what();
        }
    }
}
