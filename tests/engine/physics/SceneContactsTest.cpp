// Contacts through collider components and the frame loop: enter/exit per pair, trigger versus
// solid streams, the build list's layer matrix, and objects changed from inside a handler.
#include <gtest/gtest.h>

#include "SceneTestUtil.h"
#include "engine/core/Runtime.h"

namespace Engine::Physics::SceneTest {
namespace {

using Lines = std::vector<std::string>;

// A kinematic unit box resting exactly on two overlapping road boxes: Road1 spans z 0..10, Road2
// z 9.5..19.5, both with their top at y = 0.5.
TEST(SceneContacts, HeroAlongTheRoadEntersAndExitsEachPairOnce) {
    PhysicsScene scene;
    scene.Add(Obj("Hero", {0, 1, -3}, {Box({1, 1, 1}), Kinematic()}));
    scene.Add(Obj("Road1", {0, 0, 5}, {Box({4, 1, 10})}));
    scene.Add(Obj("Road2", {0, 0, 14.5f}, {Box({4, 1, 10})}));
    ContactRecorder rec;
    for (const char* name : {"Hero", "Road1", "Road2"}) rec.Watch(scene.ColliderOf(name));

    std::vector<std::pair<float, std::string>> log;
    for (float z = -3.0f; z <= 25.0f; z += 0.5f) {
        scene.MoveTo("Hero", {0, 1, z});
        scene.Steps();
        for (auto& line : rec.Take()) log.emplace_back(z, line);
    }
    const std::vector<std::pair<float, std::string>> expected = {
        {-0.5f, "Hero collision enter Road1"},  // faces meeting at distance 0 already touch
        {-0.5f, "Road1 collision enter Hero"},
        {9.0f, "Hero collision enter Road2"},
        {9.0f, "Road2 collision enter Hero"},
        {11.0f, "Hero collision exit Road1"},  // the pairs end independently
        {11.0f, "Road1 collision exit Hero"},
        {20.5f, "Hero collision exit Road2"},
        {20.5f, "Road2 collision exit Hero"},
    };
    EXPECT_EQ(log, expected);
}

// Either collider a trigger: trigger streams on both sides; both solid: collision streams.
TEST(SceneContacts, TriggerPairsUseTriggerStreamsOnBothSides) {
    struct Case {
        bool heroTrigger, otherTrigger;
        const char* stream;
    };
    for (const Case& c : {Case{false, false, "collision"}, Case{true, false, "trigger"}, Case{false, true, "trigger"},
                          Case{true, true, "trigger"}}) {
        SCOPED_TRACE(std::string("hero trigger ") + (c.heroTrigger ? "yes" : "no") + ", other " + (c.otherTrigger ? "yes" : "no"));
        PhysicsScene scene;
        scene.Add(Obj("Hero", {0, 0, -5}, {Box({1, 1, 1}, c.heroTrigger), Kinematic()}));
        scene.Add(Obj("Zone", {0, 0, 0}, {Box({2, 2, 2}, c.otherTrigger)}));
        ContactRecorder rec;
        rec.Watch(scene.ColliderOf("Hero"));
        rec.Watch(scene.ColliderOf("Zone"));
        scene.MoveTo("Hero", {0, 0, 0});
        scene.Steps();
        scene.MoveTo("Hero", {0, 0, 5});
        scene.Steps();
        const std::string s = c.stream;
        EXPECT_EQ(rec.Take(), (Lines{"Hero " + s + " enter Zone", "Zone " + s + " enter Hero", "Hero " + s + " exit Zone",
                                     "Zone " + s + " exit Hero"}));
    }
}

TEST(SceneContacts, LayerMatrixOfTheBuildListAndLayerChanges) {
    PhysicsScene scene({{"layers", {{"6", "Hero"}, {"11", "Road"}, {"12", "Separator"}}},
                        {"ignoreCollisions", json::array({json::array({"Hero", "Road"})})}});
    scene.Add(Obj("Hero", {0, 0, 0}, {Box({1, 1, 1}), Kinematic()}, {{"layer", "Hero"}}));
    scene.Add(Obj("Road", {0, 0, 0}, {Box({4, 1, 4})}, {{"layer", "Road"}}));
    scene.Add(Obj("Separator", {0, 0, 0}, {Box({1, 3, 1}, true)}, {{"layer", "Separator"}}));
    ContactRecorder rec;
    rec.Watch(scene.ColliderOf("Hero"));
    scene.Steps();
    EXPECT_EQ(rec.Take(), Lines{"Hero trigger enter Separator"});

    // A layer change is picked up before the next step: the pair with the road now qualifies.
    scene.Find("Hero").SetLayer(12);
    scene.Steps();
    EXPECT_EQ(rec.Take(), Lines{"Hero collision enter Road"});
    scene.Find("Hero").SetLayer(6);
    scene.Steps();
    EXPECT_EQ(rec.Take(), Lines{"Hero collision exit Road"});
}

// The hero touches two coins in one step. Its enter handler deactivates the first, destroys the
// second at once and creates a new collider: queued events of the dead or inactive colliders are
// skipped, neither coin ever gets an exit, and the new collider takes part from the next step.
TEST(SceneContacts, HandlerDeactivatingDestroyingAndCreatingObjects) {
    PhysicsScene scene;
    scene.Add(Obj("Hero", {0, 0, -5}, {Box({1, 1, 1}), Kinematic()}));
    scene.Add(Obj("Coin1", {0, 0, 0}, {Box({0.5f, 0.5f, 0.5f}, true)}));
    scene.Add(Obj("Coin2", {0, 0, 0.5f}, {Box({0.5f, 0.5f, 0.5f}, true)}));
    ContactRecorder rec;
    for (const char* name : {"Hero", "Coin1", "Coin2"}) rec.Watch(scene.ColliderOf(name));
    Runtime& runtime = scene.GetRuntime();
    Rx::SubscriptionBag bag;
    bool done = false;
    bag.Add(scene.ColliderOf("Hero").OnTriggerEnter().Subscribe([&](Collider* other) {
        if (done || other->GetGameObject().Name() != "Coin1") return;
        done = true;
        other->GetGameObject().SetActive(false);
        runtime.DestroyNow(scene.Find("Coin2"));
        scene.Add(Obj("Spawned", {0, 0, 0}, {Box({0.5f, 0.5f, 0.5f}, true)}));
        rec.Watch(scene.ColliderOf("Spawned"));
    }));

    scene.MoveTo("Hero", {0, 0, 0});
    scene.Steps();
    EXPECT_EQ(rec.Take(), Lines{"Hero trigger enter Coin1"});
    scene.Steps();
    EXPECT_EQ(rec.Take(), (Lines{"Hero trigger enter Spawned", "Spawned trigger enter Hero"}));
    scene.Steps(3);  // end-of-frame garbage collection has freed Coin2 by now
    EXPECT_EQ(rec.Take(), Lines{});

    // Re-activated while still touching: a fresh enter, and now an exit when the hero leaves.
    runtime.Find("Coin1")->SetActive(true);
    scene.Steps();
    EXPECT_EQ(rec.Take(), (Lines{"Hero trigger enter Coin1", "Coin1 trigger enter Hero"}));
    scene.MoveTo("Hero", {0, 0, 5});
    scene.Steps();
    EXPECT_EQ(rec.Take(), (Lines{"Hero trigger exit Coin1", "Coin1 trigger exit Hero", "Hero trigger exit Spawned",
                                 "Spawned trigger exit Hero"}));
}

// Disabling the collider component (not the object) and destroying the object at the end of the
// frame both leave pairs silently; a throwing handler is logged and the dispatch goes on.
TEST(SceneContacts, DisabledOrDestroyedCollidersLeaveSilently) {
    PhysicsScene scene;
    scene.Add(Obj("Hero", {0, 0, 0}, {Box({1, 1, 1}), Kinematic()}));
    scene.Add(Obj("A", {0, 0, 0}, {Box({1, 1, 1})}));
    scene.Add(Obj("B", {0, 0, 0}, {Box({1, 1, 1})}));
    ContactRecorder rec;
    rec.Watch(scene.ColliderOf("Hero"));
    Rx::SubscriptionBag bag;
    bag.Add(scene.ColliderOf("A").OnCollisionEnter().Subscribe([](const Collision&) { throw std::runtime_error("boom"); }));
    scene.Steps();
    EXPECT_EQ(rec.Take(), (Lines{"Hero collision enter A", "Hero collision enter B"}));

    scene.ColliderOf("A").SetEnabled(false);
    scene.GetRuntime().Destroy(scene.Find("B"));  // at the end of the next frame
    scene.Steps();
    scene.MoveTo("Hero", {0, 0, 10});
    scene.Steps(2);
    EXPECT_EQ(rec.Take(), Lines{});
}

}  // namespace
}  // namespace Engine::Physics::SceneTest
