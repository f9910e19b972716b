// Runtime semantics the game relies on: creation before the first frame across the whole scene,
// creation order, deferred creation of inactive objects, destruction timing, weak handles,
// copies with reference remapping, and load errors naming file and path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/CaptureSink.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

using CoreTest::EarlyProbe;
using CoreTest::Journal;
using CoreTest::Probe;
using nlohmann::json;

namespace {

// Makes an object with one component whose label equals the object's name, so journal entries read
// "name.hook". The keys of extra go into the component, not the object; tests set object keys such
// as "children" or "active" on the result.
json ProbeObject(const std::string& name, json extra = json::object(), const std::string& type = "Probe") {
    json component = {{"type", type}, {"label", name}};
    // An argument written as {} arrives as null, not as an empty object, and update throws on
    // null, so it is skipped. Keys in extra replace the type and label set above.
    if (extra.is_object()) component.update(extra);
    return {{"name", name}, {"components", json::array({component})}};
}

// Clears the journal before each test, because it is a static that still holds what earlier tests
// wrote.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        CoreTest::RegisterProbes();
        Journal().clear();
    }
};

// Each phase runs over the whole scene before the next one begins. Within a phase the order is the
// scene's, parent before child: a, a1, b.
TEST_F(RuntimeTest, CreatesTheWholeSceneBeforeAnyFirstFrame) {
    json a = ProbeObject("a");
    a["children"] = json::array({ProbeObject("a1")});
    TestSupport::TestWorld world(TestSupport::Scenes{{{"objects", json::array({a, ProbeObject("b")})}}});
    world.Runtime().LoadScene(0);
    world.Frames(1);  // the load happens at the start of this frame, the first frames follow in it
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.create", "a1.create", "b.create", "a.enable", "a1.enable",
                                                    "b.enable", "a.start", "a1.start", "b.start"}));
}

// "early" comes second in the scene, yet its type's entry of -10 puts it ahead of the Probe, which
// has no entry. The order holds for creation, enabling and starting alike.
TEST_F(RuntimeTest, CreationOrderTableComesBeforeHierarchyOrder) {
    TestSupport::TestWorld world(TestSupport::Scenes{{{"objects", json::array({ProbeObject("late"), ProbeObject("early", {}, "EarlyProbe")})}}},
                                 {{"creationOrder", {{"EarlyProbe", -10}}}});
    world.Load(0);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"early.create", "late.create", "early.enable", "late.enable",
                                                    "early.start", "late.start"}));
}

TEST_F(RuntimeTest, InactiveObjectsAreCreatedWhenFirstActivated) {
    json hidden = ProbeObject("hidden");
    hidden["active"] = false;
    hidden["children"] = json::array({ProbeObject("inner")});
    TestSupport::TestWorld world(TestSupport::Scenes{{{"objects", json::array({hidden})}}});
    world.Load(0);
    world.Frames(2);
    // Neither the load nor two frames run a hook on an inactive object or on the child below it,
    // though the child's own flag is not off.
    EXPECT_TRUE(Journal().empty());

    auto* object = world.Runtime().Find("hidden");
    ASSERT_NE(object, nullptr);
    // Creation and enabling run inside this call, parent first, with no frame between; the start
    // hook is left for the next frame.
    object->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"hidden.create", "inner.create", "hidden.enable", "inner.enable"}));
    Journal().clear();
    // Switched off and on again before that frame: creation is not repeated, and each start still
    // comes once, after the last enable.
    object->SetActive(false);
    object->SetActive(true);
    world.Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"hidden.disable", "inner.disable", "hidden.enable", "inner.enable",
                                                    "hidden.start", "inner.start"}));
}

TEST_F(RuntimeTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    json hidden = ProbeObject("hidden");
    hidden["active"] = false;
    json mover = ProbeObject("mover");
    mover["children"] = json::array({ProbeObject("child")});
    TestSupport::TestWorld world(TestSupport::Scenes{{{"objects", json::array({hidden, mover})}}});
    world.Load(0);
    Journal().clear();
    auto* object = world.Runtime().Find("mover");
    auto* child = world.Runtime().Find("child");
    // Takes effect at once: the hooks run inside SetParent, and no frame is needed for the journal
    // below.
    object->GetTransform().SetParent(&world.Runtime().Find("hidden")->GetTransform());
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child keeps its own flag; it is inactive only through its ancestors, which is why moving
    // the parent back is enough to enable it again.
    EXPECT_TRUE(child->ActiveSelf());
    object->GetTransform().SetParent(nullptr);
    EXPECT_TRUE(child->ActiveInHierarchy());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"mover.disable", "child.disable", "mover.enable", "child.enable"}));
}

TEST_F(RuntimeTest, DestroyTakesEffectAtTheEndOfTheFrameChildrenFirst) {
    json parent = ProbeObject("parent");
    parent["children"] = json::array({ProbeObject("child")});
    TestSupport::TestWorld world(TestSupport::Scenes{{{"objects", json::array({parent})}}});
    world.Load(0);
    world.Frames(1);
    Journal().clear();

    auto* object = world.Runtime().Find("parent");
    Engine::Ref<Probe> handle(object->Get<Probe>());
    // Destroy marks the object; its hooks and the end of its handles wait for the frame's end.
    // Until then the object can still be used.
    world.Runtime().Destroy(*object);
    EXPECT_TRUE(handle);  // still alive during this frame
    EXPECT_TRUE(Journal().empty());
    world.Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle.IsDestroyed());
    // The child goes through disable and destroy completely before the parent's disable begins.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"child.disable", "child.destroy", "parent.disable", "parent.destroy"}));
    EXPECT_EQ(world.Runtime().Find("parent"), nullptr);
}

TEST_F(RuntimeTest, SceneLoadReplacesTheSceneButKeepsSurvivors) {
    TestSupport::TestWorld world(TestSupport::Scenes{{{"objects", json::array({ProbeObject("keep"), ProbeObject("drop")})}},
                                  {{"objects", json::array({ProbeObject("next")})}}});
    world.Load(0);
    // Has to be set before the next scene load, which drops what is not marked.
    world.Runtime().Find("keep")->DontDestroyOnLoad();
    bool loaded = false;
    // The callback holds loaded by reference and runs inside the later Frames call, so the
    // variable must live until then.
    world.Runtime().LoadScene(1, [&] { loaded = true; });
    EXPECT_FALSE(loaded);  // loads happen at the start of the next frame
    world.Frames(1);
    EXPECT_TRUE(loaded);
    EXPECT_NE(world.Runtime().Find("keep"), nullptr);
    EXPECT_EQ(world.Runtime().Find("drop"), nullptr);
    EXPECT_NE(world.Runtime().Find("next"), nullptr);
    EXPECT_EQ(world.Runtime().ActiveSceneIndex(), 1);
}

TEST_F(RuntimeTest, CopyRemapsInnerReferencesAndKeepsOuterOnes) {
    // A reference starts with "#" and an id or root name, followed by child names after slashes;
    // ":Transform" at the end picks that component. Target points outside the copied tree, other
    // and transform point into it.
    json root = ProbeObject("root", {{"number", 7},
                                     {"speed", 2.5},
                                     {"mode", "Wild"},
                                     {"list", {1, 2, 3}},
                                     {"turn", {0, 90, 0}},
                                     {"target", "#outside"},
                                     {"other", "#root/inner"},
                                     {"transform", "#root/inner:Transform"}});
    root["children"] = json::array({ProbeObject("inner")});
    // "outside" comes after root in the list, so root's reference to it points forward.
    TestSupport::TestWorld world(TestSupport::Scenes{{{"objects", json::array({root, ProbeObject("outside")})}}});
    world.Load(0);
    auto* original = world.Runtime().Find("root");
    auto* outside = world.Runtime().Find("outside");

    Engine::GameObject& copy = world.Runtime().Copy(*original, nullptr, true);
    auto* probe = copy.Get<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->number, 7);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->mode, CoreTest::Mode::Wild);
    EXPECT_EQ(probe->list, (std::vector<int>{1, 2, 3}));
    // The dot product of two unit quaternions is 1 when they are the same rotation with the same
    // sign. Rounding rules out an exact comparison.
    EXPECT_NEAR(glm::dot(probe->turn, original->Get<Probe>()->turn), 1.0f, 1e-5f);
    // Not part of the copied tree, so the copy shares the original's target.
    EXPECT_EQ(probe->target.Get(), outside);
    Engine::GameObject* copiedInner = &copy.GetTransform().Child(0)->GetGameObject();
    EXPECT_EQ(probe->other.Get(), copiedInner->Get<Probe>());
    // Guards against a copy that still points into the original: its reference has to lead to its
    // own inner probe.
    EXPECT_NE(probe->other.Get(), original->Get<Probe>()->other.Get());
    EXPECT_EQ(probe->transform.Get(), &copiedInner->GetTransform());
}

// One row of the table of bad scenes. The name becomes part of the test's name, so it has to be
// unique and made of letters and digits.
struct BadScene {
    const char* name;
    std::string sceneText;
    std::string expected;  // a fragment of the error
};

// Derives from RuntimeTest for its SetUp, so the probes are registered and the journal is empty
// for each row.
class LoadErrorTest : public RuntimeTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(LoadErrorTest, NamesFileAndPath) {
    TestSupport::TestWorld world(TestSupport::Scenes{json::object()});
    world.Assets().Write("scenes/0.json", GetParam().sceneText);
    world.Assets().Write("materials/bad.json", R"({"type": "Nothing"})");
    world.Runtime().LoadScene(0);
    // LoadScene above only asks for the load; the error leaves Frames, where the load is carried
    // out.
    try {
        world.Frames(1);
        // Reached only if nothing was thrown.
        FAIL() << "the load should fail";
    } catch (const Engine::SceneLoadError& e) {
        // Looks for the fragment anywhere in the text, so a row may leave out the file name or the
        // start of the message.
        EXPECT_NE(std::string(e.what()).find(GetParam().expected), std::string::npos) << e.what();
    }
}

// The lambda names the tests after their rows, so a failure shows as "malformed" or "badEnum" and
// not as an index.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadErrorTest,
    ::testing::Values(
        BadScene{"malformed", R"({"objects": [ {"name": "a",, } ]})", "scenes/0.json: malformed JSON"},
        BadScene{"unknownType", R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})",
                 "scenes/0.json: /objects/0/components/0/type: unknown component type 'Nope'"},
        BadScene{"unknownField", R"({"objects": [{"name": "a", "components": [{"type": "Probe", "nmber": 1}]}]})",
                 "/objects/0/components/0/nmber: unknown field 'nmber' of Probe"},
        BadScene{"wrongType", R"({"objects": [{"name": "a", "components": [{"type": "Probe", "number": "x"}]}]})",
                 "/objects/0/components/0/number: expected an integer"},
        BadScene{"badEnum", R"({"objects": [{"name": "a", "components": [{"type": "Probe", "mode": "Loud"}]}]})",
                 "unknown value 'Loud' (one of: Calm, Wild)"},
        BadScene{"dangling", R"({"objects": [{"name": "a", "components": [{"type": "Probe", "target": "#ghost"}]}]})",
                 "/objects/0/components/0/target: no object with id or root name 'ghost'"},
        BadScene{"missingTemplate", R"({"objects": [{"template": "templates/none.json"}]})",
                 "scenes/0.json: /objects/0/template: templates/none.json: file not found"},
        BadScene{"unknownKey", R"({"objects": [{"name": "a", "colour": 1}]})", "/objects/0/colour: unknown key"}),
    [](const auto& info) { return info.param.name; });

// The world has one scene, index 0. Asking for index 5 is accepted at first; the error comes with
// the frame that does the load.
TEST_F(RuntimeTest, LoadingAMissingBuildIndexIsAnError) {
    TestSupport::TestWorld world(TestSupport::Scenes{json::object()});
    world.Runtime().LoadScene(5);
    EXPECT_THROW(world.Frames(1), Engine::SceneLoadError);
}

TEST_F(RuntimeTest, TemplatesArePlacedWithOverridesAndReferencesIntoThem) {
    TestSupport::TestWorld world(TestSupport::Scenes{json::object()});
    json templ = ProbeObject("Hero", {{"number", 1}});
    templ["children"] = json::array({ProbeObject("Model", {{"number", 2}})});
    world.Assets().Write("templates/hero.json", templ.dump());
    // The placement's id "hero" differs from the template's name "Hero". The watcher's reference
    // goes by the id, while Find below goes by the name.
    json scene = {{"objects", json::array({{{"template", "templates/hero.json"},
                                            {"id", "hero"},
                                            {"position", {1, 2, 3}},
                                            {"overrides", {{"Model:Probe", {{"number", 5}}},
                                                           {"Model:Transform", {{"position", {0, 1, 0}}, {"scale", {2, 2, 2}}}}}}},
                                           ProbeObject("watcher", {{"other", "#hero/Model"}})})}};
    world.Assets().Write("scenes/0.json", scene.dump());
    world.Load(0);
    auto* hero = world.Runtime().Find("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetTransform().Position(), glm::vec3(1, 2, 3));
    auto* model = world.Runtime().Find("Model")->Get<Probe>();
    // The template gives the Model probe number 2, and the override makes it 5.
    EXPECT_EQ(model->number, 5);
    // The reference names an object, but the field is a Ref to a Probe, so it resolves to the
    // Probe on that object.
    EXPECT_EQ(world.Runtime().Find("watcher")->Get<Probe>()->other.Get(), model);
    // Local values, relative to Hero: the override sets the child's own pose, while the position
    // (1, 2, 3) belongs to the root.
    EXPECT_EQ(model->GetTransform().LocalPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(model->GetTransform().LocalScale(), glm::vec3(2, 2, 2));

    // A Transform override takes only the pose.
    json bad = {{"template", "templates/hero.json"}, {"overrides", {{"Model:Transform", {{"layer", 3}}}}}};
    try {
        // The second argument names the source in errors. The root here is the array itself, so
        // the path starts at "/0" and not at "/objects/0".
        world.Runtime().InstantiateJson(json::array({bad}), "scenes/bad.json");
        ADD_FAILURE() << "a bad Transform override was accepted";
    } catch (const Engine::SceneLoadError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("scenes/bad.json: /0/overrides/Model:Transform/layer: unknown field"));
    }
}

// The throwing object comes first in the scene and the probe after it, so the probe's update shows
// that the walk carried on past the error.
TEST_F(RuntimeTest, AnErrorInAHookIsLoggedAndTheFrameGoesOn) {
    struct Throwing : Engine::Component {
        Throwing() { TickOn(Engine::Tick::Update); }
        void OnUpdate() override { throw std::runtime_error("boom"); }
    };
    // Registered before the world loads a scene that names this type.
    Engine::TypeRegistry::Global().Component<Throwing>("Throwing");
    TestSupport::TestWorld world(TestSupport::Scenes{{{"objects", json::array({{{"name", "t"}, {"components", {{{"type", "Throwing"}}}}},
                                                            ProbeObject("after")})}}});
    world.Load(0);
    world.Runtime().Find("after")->Get<Probe>()->logUpdates = true;
    // Has to exist before the frame whose messages it is to capture.
    Engine::Log::CaptureSink log;
    world.Frames(1);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "after.update"), Journal().end());
}

// Only components that ask for a tick list are called per frame, in creation order, while they
// are enabled and active; one that joins during a walk is called from the next frame on.
TEST_F(RuntimeTest, TickListsHoldWhatAsksAndIsEnabled) {
    struct Quiet : Engine::Component {};
    // Adds a component from inside OnUpdate, so the Update list grows while it is being walked.
    struct Spawner : Engine::Component {
        Spawner() { TickOn(Engine::Tick::Update); }
        void OnUpdate() override {
            Journal().push_back("spawner.update");
            // Adds one probe and keeps its address; without the check each further frame would add
            // another and change the counts below.
            if (!spawned) spawned = &GetGameObject().Add<Probe>();
        }
        Probe* spawned = nullptr;
    };
    Engine::TypeRegistry::Global().Component<Quiet>("Quiet");
    Engine::TypeRegistry::Global().Component<Spawner>("Spawner");
    json quiet = json::array();
    // The 50 quiet objects come before a and b, so the scene has 52 components, of which two asked
    // for updates.
    for (int i = 0; i < 50; ++i) quiet.push_back({{"name", "q" + std::to_string(i)}, {"components", {{{"type", "Quiet"}}}}});
    quiet.push_back(ProbeObject("a"));
    quiet.push_back(ProbeObject("b"));
    TestSupport::TestWorld world(TestSupport::Scenes{{{"objects", quiet}}});
    world.Load(0);
    Engine::Runtime& runtime = world.Runtime();
    for (const char* name : {"a", "b"}) runtime.Find(name)->Get<Probe>()->logUpdates = true;
    EXPECT_EQ(runtime.TickCount(Engine::Tick::Update), 2u) << "the 50 quiet components tick nowhere";
    EXPECT_EQ(runtime.TickCount(Engine::Tick::LateUpdate), 0u);

    Journal().clear();
    // Enabling and disabling act at once, so their hooks are logged between the frames.
    runtime.Find("a")->Get<Probe>()->SetEnabled(false);
    world.Frames(1);
    runtime.Find("a")->Get<Probe>()->SetEnabled(true);
    runtime.Find("b")->SetActive(false);
    world.Frames(1);
    // In the first frame a is disabled, leaving b.update alone. Then a is enabled and b switched
    // off, so the second frame logs a.update. Being enabled again brings no second start.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.disable", "b.update", "a.enable", "b.disable", "a.update"}));

    Journal().clear();
    auto& spawner = runtime.CreateObject("s").Add<Spawner>();
    world.Frames(1);  // the spawner starts and spawns a probe during the walk
    // Can be set only now, since the probe did not exist before the last frame; its first logged
    // update therefore belongs to the next one.
    spawner.spawned->logUpdates = true;
    world.Frames(1);
    // The new probe has an empty label, hence ".create". Its create, enable and start fall in the
    // frame that spawned it, after the spawner's update; ".update" comes last in the next frame,
    // behind older components.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.update", "spawner.update", ".create", ".enable", ".start",
                                                    "a.update", "spawner.update", ".update"}));
    // The probe on a, the spawner and the probe it added. The one on b is not counted, since its
    // object is inactive.
    EXPECT_EQ(runtime.TickCount(Engine::Tick::Update), 3u);
}

}  // namespace

// A frame stream is its owner's membership of the Update list: while subscribed, the owner ticks
// (its subscribers right after its OnUpdate), a disabled owner's subscribers are not called, and
// the last subscription's end takes the owner off the list.
TEST_F(RuntimeTest, FrameStreamsTickWithTheirOwner) {
    // Does not call TickOn, so the counts below come from the subscriptions alone.
    struct Quiet : Engine::Component {};
    Engine::TypeRegistry::Global().Component<Quiet>("QuietOwner");
    TestSupport::TestWorld world(TestSupport::Scenes{{{"objects", json::array({{{"name", "q"}, {"components", {{{"type", "QuietOwner"}}}}}})}}});
    world.Load(0);
    Engine::Runtime& runtime = world.Runtime();
    Quiet& quiet = *runtime.Find("q")->Get<Quiet>();
    EXPECT_EQ(runtime.TickCount(Engine::Tick::Update), 0u);

    // Declared before the bag, so the counters outlive the subscriptions whose callbacks refer to
    // them.
    int frames = 0, lateFrames = 0;
    Engine::Rx::SubscriptionBag bag;
    bag.Add(quiet.EveryUpdate().Subscribe([&](const Engine::Rx::Unit&) { ++frames; }));
    bag.Add(quiet.EveryLateUpdate().Subscribe([&](const Engine::Rx::Unit&) { ++lateFrames; }));
    // The owner joins each list when Subscribe is called, not at the next frame.
    EXPECT_EQ(runtime.TickCount(Engine::Tick::Update), 1u);
    EXPECT_EQ(runtime.TickCount(Engine::Tick::LateUpdate), 1u);
    world.Frames(2);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(lateFrames, 2);

    quiet.SetEnabled(false);
    world.Frames(2);
    EXPECT_EQ(frames, 2) << "a disabled owner's subscribers are not called";
    // Disabling takes the owner off the list although the subscriptions are still in the bag.
    EXPECT_EQ(runtime.TickCount(Engine::Tick::Update), 0u);
    // Enabling puts the owner back without a new subscription, and one frame takes the count from
    // 2 to 3.
    quiet.SetEnabled(true);
    world.Frames(1);
    EXPECT_EQ(frames, 3);

    // Ends both subscriptions, so the owner leaves both lists at once while it stays enabled.
    bag.Clear();
    EXPECT_EQ(runtime.TickCount(Engine::Tick::Update), 0u);
    EXPECT_EQ(runtime.TickCount(Engine::Tick::LateUpdate), 0u);
    world.Frames(1);
    // The extra frame leaves the count at 3, so the ended subscription is no longer called.
    EXPECT_EQ(frames, 3);
}
