// The scene loader on hostile files: every refusal names the file and the JSON path, nothing
// input-driven recurses without bound, and template overrides reach a child's Transform.
#include <gtest/gtest.h>

#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneFile.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

using CoreTest::Probe;
using nlohmann::json;

namespace {

// Gives the loader tests a registered Probe type and a way to turn a failed load into text. A test
// writes scene and template text into a TestWorld, loads build index 0, and compares either the
// error text or the objects that result.
class LoaderTest : public ::testing::Test {
protected:
    // The scenes below name the component type "Probe", so it has to be in the registry before a
    // load. Running this for each test is fine, since RegisterProbes returns early once its
    // library is added.
    void SetUp() override { CoreTest::RegisterProbes(); }

    // The load's errors, one per line; empty when it loaded.
    static std::string LoadErrors(TestSupport::TestWorld& world) {
        // A SceneLoadError is the one exception turned into text; another kind passes through and
        // fails the test on its own.
        try {
            world.Load(0);
        } catch (const Engine::SceneLoadError& e) {
            return e.what();
        }
        return {};
    }
};

// Wraps from the leaf outwards in a loop, so building a deep chain uses no recursion here. The
// depth counts objects: Chain(1) is the leaf alone, Chain(3) is link, link, leaf.
json Chain(int depth) {
    json object = {{"name", "leaf"}};
    // The right side is complete before the assignment, so the old object can be moved into its
    // own wrapper. Copying it at each level would make the work grow with the square of the depth.
    for (int i = 1; i < depth; ++i) object = {{"name", "link"}, {"children", json::array({std::move(object)})}};
    return object;
}

// The JSON path of the first item of `depth` nested arrays.
std::string Firsts(int depth) {
    // Firsts(3) gives "/0/0/0" and Firsts(0) an empty string.
    std::string path;
    for (int i = 0; i < depth; ++i) path += "/0";
    return path;
}

// Counts objects as Chain does, so it names the leaf of a Chain(depth) placed first in the scene:
// ChainPath(1) is "/objects/0", ChainPath(3) is "/objects/0/children/0/children/0".
std::string ChainPath(int depth) {
    std::string path = "/objects/0";
    for (int i = 1; i < depth; ++i) path += "/children/0";
    return path;
}

TEST_F(LoaderTest, BadScenesNameFileAndPath) {
    // The scene is held as text and written as it stands, so a row can carry input that is not a
    // usable scene, down to 300000 nested arrays.
    struct Case {
        std::string scene;
        std::string expected;  // the start of the first error
    };
    // The numbers sit just past a limit: 4294967301 is 2^32 + 5 and would pass as layer 5 if cut
    // to 32 bits before the range check, and 1e39 is beyond the largest float, about 3.4e38. Paths
    // are JSON pointers, so the slash in "A/B" appears as "~1". Both nesting rows stop 1024 steps
    // below the file's root: "/objects" and 1023 items in the scene, 1024 items in the template.
    // An error inside a template that is too deep is reported at the place that uses it, with the
    // template's own path after it.
    const Case cases[] = {
        {R"({"name": 5})", "scenes/0.json: /name: expected a string, got number"},
        {R"([])", "scenes/0.json: a scene file is an object, got array"},
        {R"({"objects": [], "lights": []})", "scenes/0.json: /lights: unknown key 'lights' of a scene"},
        {R"({"settings": [1]})", "scenes/0.json: /settings: expected an object"},
        {R"({"objects": {}})", "scenes/0.json: /objects: expected a list of objects"},
        {R"({"objects": [{"name": "a", "id": 5}]})", "scenes/0.json: /objects/0/id: expected a string"},
        {R"({"objects": [{"name": 5}]})", "scenes/0.json: /objects/0/name: expected a string, got number"},
        {R"({"objects": [{"template": 5}]})", "scenes/0.json: /objects/0/template: expected a template path"},
        {R"({"objects": [{"name": "a", "layer": 4294967301}]})",
         "scenes/0.json: /objects/0/layer: expected an integer within 0..31, got 4294967301"},
        {R"({"objects": [{"name": "a", "layer": "Sky"}]})", "scenes/0.json: /objects/0/layer: no layer named 'Sky'"},
        {R"({"objects": [{"name": "a", "position": [0, 1e39, 0]}]})", "scenes/0.json: /objects/0/position/1: "},
        {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "number": 1e30}]}]})",
         "scenes/0.json: /objects/0/components/0/number: expected an integer within"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "color": "#b36bff", "list": [1, 2.5]}]}]})",
         "scenes/0.json: /objects/0/components/0/list/1: expected an integer, got 2.5"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Transform"}]}]})",
         "scenes/0.json: /objects/0/components/0/type: every object has its Transform"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "enabled": 1}]}]})",
         "scenes/0.json: /objects/0/components/0/enabled: expected true or false"},
        {R"({"objects": [{"template": "templates/t.json", "overrides": {":Probe": {"enabled": "no"}}}]})",
         "scenes/0.json: /objects/0/overrides/:Probe/enabled: expected true or false"},
        {R"({"objects": [{"template": "templates/t.json", "overrides": {"Child:Transform": {"enabled": false}}}]})",
         "scenes/0.json: /objects/0/overrides/Child:Transform/enabled: unknown field 'enabled' of Transform"},
        {R"({"objects": [{"template": "templates/t.json", "overrides": {"A/B:Probe": {}}}]})",
         "scenes/0.json: /objects/0/overrides/A~1B:Probe: the template has no child 'A/B'"},
        {R"({"objects": [{"template": "templates/self.json"}]})",
         "templates/self.json: /children/0/template: template 'templates/self.json' places itself"},
        {R"({"objects": [{"template": "templates/deep.json"}]})", "scenes/0.json: /objects/0/template: templates/deep.json: " + Firsts(1024) + ": values nested deeper than 1024"},
        {json{{"objects", json::array({Chain(Engine::SceneBuilder::kMaxDepth + 1)})}}.dump(),
         "scenes/0.json: " + ChainPath(Engine::SceneBuilder::kMaxDepth + 1) + ": objects nested deeper than 256 levels"},
        {R"({"objects": [)" + std::string(300000, '[') + std::string(300000, ']') + "]}",
         "scenes/0.json: /objects" + Firsts(1023) + ": values nested deeper than 1024 levels"},
    };
    for (const auto& c : cases) {
        // Cut to 120 characters because the last row is more than 600000 characters long.
        SCOPED_TRACE(c.scene.substr(0, 120));
        // A fresh world for each row keeps one row's files and errors out of the next. It starts
        // from an empty scene object, which the write below replaces before the load reads it.
        TestSupport::TestWorld world(TestSupport::Scenes{json::object()});
        world.Assets().Write("scenes/0.json", c.scene);
        // The override rows rely on this shape: a Probe on the template's root and one child named
        // "Child", so "A/B" matches nothing.
        world.Assets().Write("templates/t.json", R"({"name": "T", "components": [{"type": "Probe"}],
                                                    "children": [{"name": "Child"}]})");
        world.Assets().Write("templates/self.json", R"({"name": "S", "children": [{"template": "templates/self.json"}]})");
        // 2000 levels, well past the 1024 allowed, with brackets that balance, so depth is the
        // reason for the refusal and not bad syntax.
        world.Assets().Write("templates/deep.json", std::string(2000, '[') + std::string(2000, ']'));
        const std::string errors = LoadErrors(world);
        // rfind from position 0 can match at the start alone, which makes this a prefix test. A
        // scene that loaded gives an empty string and fails here too.
        EXPECT_EQ(errors.rfind(c.expected, 0), 0u) << errors.substr(0, 300);
    }
}

// The accepted side of the limit: kMaxDepth objects load, while the table above shows one more
// being refused.
TEST_F(LoaderTest, TheDeepestAllowedHierarchyLoads) {
    TestSupport::TestWorld world(TestSupport::Scenes{json{{"objects", json::array({Chain(Engine::SceneBuilder::kMaxDepth)})}}});
    world.Load(0);
    const Engine::Transform* t = &world.Runtime().Roots().front()->GetTransform();
    // Starts at 1 for the root, then adds one for each step down through the first child, so 256
    // objects take 255 steps.
    int depth = 1;
    for (; t->ChildCount() > 0; t = t->Child(0)) ++depth;
    EXPECT_EQ(depth, Engine::SceneBuilder::kMaxDepth);
    // Copying has to cope with the same depth as loading. The first child is a "link" because the
    // innermost object alone is named "leaf".
    Engine::GameObject& copy = world.Runtime().Copy(*world.Runtime().Roots().front(), nullptr);
    EXPECT_EQ(copy.GetTransform().Child(0)->GetGameObject().Name(), "link");
}

TEST_F(LoaderTest, OverridesReachTheTransformOfATemplatesChild) {
    TestSupport::TestWorld world(TestSupport::Scenes{json::object()});
    world.Assets().Write("templates/gate.json", R"({"name": "Gate", "children": [
        {"name": "Panel", "position": [0, 1, 0], "components": [{"type": "Probe", "number": 1}]}]})");
    // In an override key the part before the colon picks the child and the part after it the
    // component; with nothing before the colon, the template's own root is meant.
    world.Assets().Write("scenes/0.json", R"({"objects": [{"template": "templates/gate.json", "position": [0, 0, 5],
        "overrides": {"Panel:Transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
                      ":Transform": {"scale": [3, 3, 3]}, "Panel:Probe": {"number": 4}}}]})");
    world.Load(0);
    const Engine::Transform& panel = world.Runtime().Find("Panel")->GetTransform();
    EXPECT_EQ(panel.LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(panel.LocalScale(), glm::vec3(2, 2, 2));
    // A turn of 90 degrees about y carries +z onto +x. Comparing the turned vector within a
    // tolerance allows for rounding in the quaternion.
    EXPECT_NEAR(glm::distance(panel.LocalRotation() * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    const Engine::Transform& gate = world.Runtime().Find("Gate")->GetTransform();
    EXPECT_EQ(gate.LocalPosition(), glm::vec3(0, 0, 5));  // the placement's own keys stay
    EXPECT_EQ(gate.LocalScale(), glm::vec3(3, 3, 3));
    EXPECT_EQ(world.Runtime().Find("Panel")->Get<Probe>()->number, 4);
}

TEST_F(LoaderTest, SceneFileReportsEveryTopLevelProblem) {
    std::vector<Engine::DataError> errors;
    // Read appends problems to the vector and still returns a scene, so one pass can report both
    // unknown keys and the name of the wrong type.
    const auto scene = Engine::SceneFile::Read(json::parse(R"({"name": 1, "objects": [{}], "extra": 2, "more": 3})"),
                                               "scenes/x.json", errors);
    // An assertion that ends the test, since the indexing below needs three entries.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].Path(), "/extra");
    EXPECT_EQ(errors[1].Path(), "/more");
    EXPECT_EQ(errors[2].Path(), "/name");
    EXPECT_EQ(scene.name, "x");  // the file's name stands in
    // The object list is still filled although other keys were refused.
    EXPECT_EQ(scene.objects.Size(), 1u);
}

}  // namespace
