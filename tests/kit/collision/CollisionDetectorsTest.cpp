// The kit's collision detectors on a real collider: a kinematic hero box at the origin, touched by
// objects moved onto it and away again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "kit/collision/ComponentBasedCollisionDetector.h"
#include "kit/collision/Layers.h"
#include "kit/collision/LayerBasedCollisionDetector.h"
#include "tests/engine/physics/SceneTestUtil.h"

namespace Zelmaron::Collision {
namespace {

using namespace Engine::Physics::SceneTest;
using Engine::Physics::Collider;
using Lines = std::vector<std::string>;

// Not derived from Component, so it shows that a detector can look for a plain interface that a
// component implements.
class IMarker {
public:
    virtual ~IMarker() = default;
};
class Marker final : public Engine::Component, public IMarker {};

// Members are destroyed in reverse order: the subscriptions go first, then the lines their
// handlers write to, then the scene. Keep that order when adding fields.
class Detectors : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so the registry has to accept the same type and name
    // again when several tests share a process.
    void SetUp() override { Engine::TypeRegistry::Global().Component<Marker>("CollisionTestMarker"); }

    // The hero and `others` (name, layer, trigger), each parked far away on its own spot.
    void Build(bool heroTrigger, const std::vector<std::tuple<std::string, int, bool>>& others) {
        // Replaces the scene of an earlier call, so colliders, objects and detectors taken from
        // that one must no longer be used. Tests that build in a loop keep their detectors inside
        // the loop body for this reason.
        scene = std::make_unique<PhysicsScene>();
        scene->Add(Obj("Hero", {0, 0, 0}, {Box({1, 1, 1}, heroTrigger), Kinematic()}, {{"layer", Layers::HeroLayer}}));
        for (const auto& [name, layer, trigger] : others) {
            scene->Add(Obj(name, Park(name), {Box({1, 1, 1}, trigger)}, {{"layer", layer}}));
        }
    }
    // The spot is derived from the name's length and first letter: "Other" gives 5 + 79 = 84 and
    // so z = 940. Two names of equal length with the same first letter would share a spot and
    // touch each other.
    glm::vec3 Park(const std::string& name) const { return {0, 0, 100.0f + 10.0f * static_cast<float>(name.size() + name[0])}; }
    Collider& Hero() { return scene->ColliderOf("Hero"); }
    void Touch(const std::string& name) {
        // Half a unit from the hero's centre, the two boxes overlap clearly and do not merely
        // share a face. The steps that follow let the physics notice the new position; moving
        // alone is not enough for the tests to expect an event.
        scene->MoveTo(name, {0, 0, 0.5f});
        scene->Steps();
    }
    void Release(const std::string& name) {
        scene->MoveTo(name, Park(name));
        scene->Steps();
    }
    // Records the layer-based detector's events as "Enter Other" / "Exit Other".
    void Record(LayerBasedCollisionDetector& d) {
        // The handler writes into the fixture and its subscription sits in the fixture's bag, so
        // recording goes on until the bag is cleared, whichever scope the detector lives in.
        subs.Add(d.ChangedCollisionPhase().Add([this](CollisionData data) {
            EXPECT_NE(data.Other(), &Hero());
            lines.push_back(std::string(Engine::EnumToString(data.CollisionPhase())) + " " + data.Other()->GetGameObject().Name());
        }));
    }
    // Empties the record as it returns it, so each check sees only what happened since the
    // previous one.
    Lines Take() { return std::exchange(lines, {}); }

    std::unique_ptr<PhysicsScene> scene;
    Lines lines;
    Engine::Rx::SubscriptionBag subs;
};

TEST_F(Detectors, LayerBasedReportsBeginAndEndWithTheTargetLayerOnly) {
    struct Case {
        const char* what;
        int target, otherLayer;
        bool heroTrigger, otherTrigger;
        Lines expected;
    };
    // The fourth case shows that one trigger in the pair is enough: the other box is solid, yet a
    // detector on a trigger hero hears it. The fifth is the mirror image, where a detector on a
    // solid hero stays silent because the other box is the trigger.
    const std::vector<Case> cases = {
        {"target layer, solid pair", Layers::RoadSeparatorLayer, Layers::RoadSeparatorLayer, false, false, {"Enter Other", "Exit Other"}},
        {"another layer", Layers::RoadSeparatorLayer, Layers::ObstaclesLayer, false, false, {}},
        {"-1 is no wildcard", -1, 0, false, false, {}},
        {"trigger hero, trigger streams", Layers::RoadSeparatorLayer, Layers::RoadSeparatorLayer, true, false, {"Enter Other", "Exit Other"}},
        {"solid hero ignores trigger pairs", Layers::RoadSeparatorLayer, Layers::RoadSeparatorLayer, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.heroTrigger, {{"Other", c.otherLayer, c.otherTrigger}});
        LayerBasedCollisionDetector detector(Hero(), c.target);
        Record(detector);
        Touch("Other");
        scene->Steps(3);  // a contact that stays raises nothing more
        Release("Other");
        EXPECT_EQ(Take(), c.expected);
        // The bag outlives this loop body but the detector does not, so the handler is taken off
        // while its detector still exists.
        subs.Clear();
    }
}

TEST_F(Detectors, ComponentBasedFiltersByLayerThenSelector) {
    struct Case {
        const char* what;
        int target, otherLayer;
        bool hasMarker;
        int expected;
    };
    // Here -1 as the target turns the layer filter off, unlike in the layer-based detector, where
    // it matches no object on layer 0. The last case passes the filter but has no marker to hand
    // over, so nothing is raised.
    const std::vector<Case> cases = {
        {"target layer", Layers::ObstaclesLayer, Layers::ObstaclesLayer, true, 1},
        {"another layer", Layers::ObstaclesLayer, Layers::RoadLayer, true, 0},
        {"-1 lets any layer through", -1, 0, true, 1},
        {"-1, another layer", -1, Layers::RoadLayer, true, 1},
        {"selector finds nothing", Layers::ObstaclesLayer, Layers::ObstaclesLayer, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(false, {{"Other", c.otherLayer, false}});
        if (c.hasMarker) scene->Find("Other").Add<Marker>();
        ComponentBasedCollisionDetector<IMarker> detector(Hero(), c.target);  // OnObject selector
        std::vector<IMarker*> got;
        auto sub = detector.Collided().Add([&](IMarker* m) { got.push_back(m); });
        Touch("Other");
        Release("Other");  // ends raise nothing
        // Stops the test on a wrong count, because the check below reads the first element.
        ASSERT_EQ(static_cast<int>(got.size()), c.expected);
        if (c.expected == 1) {
            EXPECT_EQ(got[0], scene->Find("Other").Get<IMarker>());
        }
    }
}

// Where each selector looks: the touched collider sits on Part, under Root, next to Sibling and
// above Child; the marker is put on one of them.
TEST_F(Detectors, SelectorsLookWhereTheirNamesSay) {
    struct Case {
        const char* markerOn;
        bool onObject, inParent, inChildren, allHierarchy;
    };
    // Part itself is found by all four selectors. Root is found by looking up and Child by looking
    // down, while Sibling is neither above nor below Part, so only the search of the whole
    // hierarchy reaches it.
    for (const Case& c : {Case{"Part", true, true, true, true}, Case{"Root", false, true, false, true},
                          Case{"Child", false, false, true, true}, Case{"Sibling", false, false, false, true}}) {
        SCOPED_TRACE(std::string("marker on ") + c.markerOn);
        // Makes a scene with the hero alone, since the helper can only add flat objects and this
        // test needs a tree.
        Build(false, {});
        const int layer = Layers::ObstaclesLayer;
        // Only Part has a box, so it is the one object that can touch the hero, wherever the
        // marker sits. The children have zero offsets and therefore start with Root at z = 50,
        // clear of the hero.
        scene->Add(Obj("Root", {0, 0, 50}, json::array(), {{"layer", layer}, {"children", json::array({
            Obj("Part", {0, 0, 0}, {Box({1, 1, 1})}, {{"layer", layer}, {"children", json::array({Obj("Child", {0, 0, 0}, json::array())})}}),
            Obj("Sibling", {0, 0, 0}, json::array())})}}));
        scene->Find(c.markerOn).Add<Marker>();
        using Selector = ComponentBasedCollisionDetector<Marker>::Selector;
        // The order must match the four flags compared at the end, since a selector and its result
        // share an index.
        const std::vector<Selector> selectors = {&ComponentSelector::OnObject<Marker>, &ComponentSelector::InParent<Marker>,
                                                 &ComponentSelector::InChildren<Marker>, &ComponentSelector::AllHierarchy<Marker>};
        std::vector<bool> found(selectors.size(), false);
        // Each detector is held by pointer, so it keeps its address when the vector grows. The
        // handlers are declared after the detectors and are therefore destroyed before them.
        std::vector<std::unique_ptr<ComponentBasedCollisionDetector<Marker>>> detectors;
        std::vector<Engine::Rx::Subscription> handlers;
        for (std::size_t i = 0; i < selectors.size(); ++i) {
            detectors.push_back(std::make_unique<ComponentBasedCollisionDetector<Marker>>(Hero(), selectors[i], layer));
            // The index is captured by value because the loop changes it, and by the time a
            // contact comes the loop is over.
            handlers.push_back(detectors.back()->Collided().Add([&, i](Marker* m) {
                EXPECT_EQ(m, scene->Find(c.markerOn).Get<Marker>());
                found[i] = true;
            }));
        }
        // Moving Root carries Part along to the hero, which raises one contact for all four
        // detectors at once.
        scene->MoveTo("Root", {0, 0, 0.5f});
        scene->Steps();
        EXPECT_EQ(found, (std::vector<bool>{c.onObject, c.inParent, c.inChildren, c.allHierarchy}));
    }
}

// Disabled: contacts are dropped, not queued; the layer-based detector still reports an end whose
// begin was dropped. A trigger flag changed after construction does not switch the streams.
TEST_F(Detectors, EnabledDropsContactsAndBindingIsFixedAtConstruction) {
    Build(false, {{"Other", Layers::ObstaclesLayer, false}});
    scene->Find("Other").Add<Marker>();
    LayerBasedCollisionDetector byLayer(Hero(), Layers::ObstaclesLayer);
    ComponentBasedCollisionDetector<Marker> byComponent(Hero(), Layers::ObstaclesLayer);
    Record(byLayer);
    int collided = 0;
    subs.Add(byComponent.Collided().Add([&](Marker*) { ++collided; }));
    EXPECT_TRUE(byLayer.Enabled());
    EXPECT_TRUE(byComponent.Enabled());

    // Switched off before the touch, so the begin falls into the disabled time. Both are switched
    // on again while the boxes still overlap, and the two further steps give a queued begin the
    // chance to show up.
    byLayer.SetEnabled(false);
    byComponent.SetEnabled(false);
    Touch("Other");
    byLayer.SetEnabled(true);
    byComponent.SetEnabled(true);
    scene->Steps(2);
    EXPECT_EQ(Take(), Lines{});
    EXPECT_EQ(collided, 0);
    Release("Other");
    EXPECT_EQ(Take(), Lines{"Exit Other"});
    // A fresh touch is reported by both, so being disabled for a while leaves no lasting effect.
    // The component-based count of 1 comes from this touch alone.
    Touch("Other");
    EXPECT_EQ(Take(), Lines{"Enter Other"});
    EXPECT_EQ(collided, 1);
    Release("Other");
    // Throws away the exit just recorded, so the next check covers the trigger phase only.
    Take();

    Hero().SetIsTrigger(true);  // the pair is now a trigger pair: the solid-bound detectors hear nothing
    Touch("Other");
    Release("Other");
    EXPECT_EQ(Take(), Lines{});
    EXPECT_EQ(collided, 1);
}

// Disposed directly or by the owner's subscription bag: nothing is raised afterwards.
TEST_F(Detectors, NothingAfterDispose) {
    Build(false, {{"Other", Layers::ObstaclesLayer, false}});
    scene->Find("Other").Add<Marker>();
    Engine::Rx::SubscriptionBag owner;
    // The bag owns the detector and this is only a reference into it, so it must not be used once
    // the bag is cleared.
    auto& byLayer = owner.Add(std::make_unique<LayerBasedCollisionDetector>(Hero(), Layers::ObstaclesLayer));
    ComponentBasedCollisionDetector<Marker> byComponent(Hero(), &ComponentSelector::InParent<Marker>, Layers::ObstaclesLayer);
    Record(byLayer);
    int collided = 0;
    subs.Add(byComponent.Collided().Add([&](Marker*) { ++collided; }));
    // Shows that both detectors were live first; otherwise the silence at the end would prove
    // nothing.
    Touch("Other");
    EXPECT_EQ(Take(), Lines{"Enter Other"});
    EXPECT_EQ(collided, 1);

    owner.Clear();
    byComponent.Dispose();
    // Covers both kinds of event: the end of a contact that began before the disposal, and a new
    // begin after it.
    Release("Other");
    Touch("Other");
    EXPECT_EQ(Take(), Lines{});
    EXPECT_EQ(collided, 1);
}

}  // namespace
}  // namespace Zelmaron::Collision
