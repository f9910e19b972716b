// The scene renderer against a real GL context (a hidden window; under xvfb-run in CTest): what
// the components of a scene turn into through the render world, the game's handedness on screen,
// culling, the lifetime of generated meshes and materials, grouping and allocation-free frames.
#include <filesystem>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"
#include "engine/render/components/Material.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/components/RenderWorld.h"
#include "engine/window/Window.h"
#include "engine/EngineComponents.h"
#include "tests/support/TestWorld.h"

namespace Engine::Render {
namespace {

using nlohmann::json;

// `extra` is merged into the MeshRenderer entry, not into the object, and replaces keys already
// there. Box("Off", ...) with "enabled" false thus switches off the component alone, while Scene()
// sets "active" on the returned JSON to hide a whole object.
json Box(const std::string& name, glm::vec3 p, const std::string& material, json extra = json::object()) {
    json renderer = {{"type", "MeshRenderer"}, {"material", material}};
    renderer.update(extra);
    return {{"name", name},
            {"position", {p.x, p.y, p.z}},
            {"components", json::array({json{{"type", "MeshFilter"}, {"mesh", "Box"}}, renderer})}};
}

// Camera at the origin looking along the game's forward (+Z); a red box on the right (+X), a
// blue one on the left, a hidden and a disabled box, one behind the camera and one past the fog's
// end (120, the default), a label and a canvas with a white panel.
json Scene() {
    json hidden = Box("Hidden", {0, 0, 8}, "materials/red.json");
    hidden["active"] = false;
    json canvas = {{"name", "Canvas"},
                   {"components", json::array({json{{"type", "Canvas"}}})},
                   {"children", json::array({json{{"name", "Panel"},
                                                  {"components", json::array({json{{"type", "RectTransform"},
                                                                                   {"anchorMin", {0.5, 0}},
                                                                                   {"anchorMax", {0.5, 0}},
                                                                                   {"pivot", {0.5, 0}},
                                                                                   {"sizeDelta", {400, 200}}},
                                                                              json{{"type", "Image"}, {"color", "#ffffff"}, {"shadow", true}}})}}})}};
    return {{"settings", {{"sky", {{"top", "#ff0000"}, {"bottom", json::array({0, 0, 1})}}}}},
            {"objects", json::array({json{{"name", "Camera"}, {"components", json::array({json{{"type", "Camera"}}})}},
                                     Box("Right", {2, 0, 8}, "materials/red.json"),
                                     Box("Left", {-2, 0, 8}, "materials/blue.json"), hidden,
                                     Box("Off", {0, 2, 8}, "materials/red.json", {{"enabled", false}}),
                                     Box("Behind", {0, 0, -8}, "materials/red.json"),
                                     Box("Fogged", {0, 0, 130}, "materials/red.json"),
                                     json{{"name", "Label"}, {"position", {0, -2, 8}},
                                          {"components", json::array({json{{"type", "TextLabel"}, {"text", "x2"}}})}},
                                     canvas})}};
}

// Window and renderer are made once and shared by the tests of the suite, while list_ belongs to
// one test and is refilled by each collect. With no display both pointers stay null and the tests
// are skipped.
class SceneRenderGl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!Window::DisplayAvailable()) return;
        window_ = std::make_unique<Window>(WindowDesc{.width = 64, .height = 64, .hidden = true});
        renderer_ = std::make_unique<Renderer>();
    }
    static void TearDownTestSuite() {
        // Released before the window, because its GL objects can only be deleted while the
        // window's context exists.
        renderer_.reset();
        window_.reset();
    }
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no display (run under xvfb-run -a)";
        Engine::RegisterEngineComponents();
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp, when there is no renderer to ask. Otherwise a
        // GL error left over from the test fails it here.
        if (renderer_) {
            EXPECT_EQ(renderer_->TakeGlError(), 0u);
        }
    }
    static void WriteMaterials(TestSupport::TestWorld& world) {
        // Unlit pure colours let the pixel checks tell red from blue by simple limits. The tests
        // write the files before Load, since the scene's boxes name them.
        world.Assets().Write("materials/red.json", R"({"type": "Material", "color": [1, 0, 0, 1], "lit": false})");
        world.Assets().Write("materials/blue.json", R"({"type": "Material", "color": [0, 0, 1, 1], "lit": false})");
    }
    // The frame the render world collects for `viewport`, prepared by the scene renderer.
    const FrameDesc& Collect(SceneRenderer& scene, Runtime& runtime, Viewport viewport = {0, 0, 90, 160}) {
        runtime.GetSystem<Graphics::RenderWorld>().Collect(viewport, list_);
        return scene.Prepare(list_);
    }
    void DrawInto(SceneRenderer& scene, Runtime& runtime, Viewport viewport, glm::ivec2 size) {
        runtime.GetSystem<Graphics::RenderWorld>().Collect(viewport, list_);
        scene.Draw(list_, viewport, size);
    }
    Image Draw(SceneRenderer& scene, Runtime& runtime, glm::ivec2 size = {270, 480}) {
        // The order matters: the target is bound before drawing, read while it still holds the
        // frame, and the default framebuffer is bound again before the target goes out of scope.
        RenderTarget target(size, 0);
        target.Bind();
        const Ui::PixelRect box = Ui::Letterbox(size);
        DrawInto(scene, runtime, {box.x, box.y, box.width, box.height}, size);
        Image image = target.Read();
        RenderTarget::BindDefault();
        return image;
    }

    static std::unique_ptr<Window> window_;
    static std::unique_ptr<Renderer> renderer_;
    DrawList list_;
};

std::unique_ptr<Window> SceneRenderGl::window_;
std::unique_ptr<Renderer> SceneRenderGl::renderer_;

TEST_F(SceneRenderGl, DrawsComponentsWithTheGameOnTheRightSide) {
    TestSupport::TestWorld world(TestSupport::Scenes{Scene()});
    WriteMaterials(world);
    world.Load(0);
    SceneRenderer scene(*renderer_);
    const Image image = Draw(scene, world.Runtime());
    WritePng(std::filesystem::path(SKEIN_TEST_OUTPUT_DIR) / "scene_renderer.png", image);

    const SceneStats stats = scene.Stats();
    EXPECT_EQ(stats.meshes, 2);    // the hidden, the disabled and the culled boxes are left out
    EXPECT_EQ(stats.labels, 1);
    EXPECT_EQ(stats.uiRects, 2);   // the panel and its shadow
    EXPECT_EQ(stats.materials, 2);
    // +X of the game is on the right of the screen.
    const glm::ivec4 right = glm::ivec4(image.At(135 + 100, 240)), left = glm::ivec4(image.At(135 - 100, 240));
    EXPECT_GT(right.r, 200);
    EXPECT_LT(right.b, 60);
    EXPECT_GT(left.b, 200);
    EXPECT_LT(left.r, 60);
    // Sky colours from the scene settings (red above, blue below); the white panel at the bottom.
    EXPECT_GT(image.At(5, 2).r, 200);
    EXPECT_GT(image.At(5, 477 - 60).b, 150);
    EXPECT_GT(glm::ivec4(image.At(135, 470)).g, 230);

    // Culled boxes brought into view are drawn: what a renderer knew of its place is renewed.
    world.Runtime().Find("Behind")->GetTransform().SetPosition({0, 1, 8});
    world.Runtime().Find("Fogged")->GetTransform().SetPosition({0, -1, 110});
    Draw(scene, world.Runtime());
    EXPECT_EQ(scene.Stats().meshes, 4);
}

// One filter goes through the states empty, valid, broken, valid again and destroyed. The same
// SceneRenderer is kept throughout, because the test is about what it carries from frame to frame.
TEST_F(SceneRenderGl, GeneratedMeshesAndMaterialsFollowTheirComponents) {
    TestSupport::TestWorld world(TestSupport::Scenes{json{{"objects", json::array({json{{"name", "Camera"}, {"components", json::array({json{{"type", "Camera"}}})}}})}}});
    WriteMaterials(world);
    world.Load(0);
    auto& go = world.Runtime().CreateObject("Tube");
    // In front of the camera, so a count of 0 below can't come from culling.
    go.GetTransform().SetPosition({0, 0, 6});
    auto& filter = go.Add<Graphics::MeshFilter>();
    auto& meshRenderer = go.Add<Graphics::MeshRenderer>();
    auto red = world.Runtime().Assets().Load<Graphics::Material>("materials/red.json");
    meshRenderer.SetMaterial(red);
    SceneRenderer scene(*renderer_);

    // Called for its effect: from here on the filter has a generated mesh, still without vertices.
    filter.Generated();
    Collect(scene, world.Runtime());
    EXPECT_EQ(scene.Stats().meshes, 0) << "an empty generated mesh draws nothing";
    filter.Generated() = MakeBox();
    // Generated() hands out the data itself, so each edit through it is followed by MarkChanged()
    // before the next Collect.
    filter.MarkChanged();
    Collect(scene, world.Runtime());
    ASSERT_EQ(scene.Stats().meshes, 1);
    const MeshId mesh = scene.Frame().meshes[0].mesh;
    EXPECT_TRUE(renderer_->HasMesh(mesh));

    // A bad edit is reported and skipped, the next good one is drawn again with the same id.
    filter.Generated().indices.push_back(999);
    // Index 999 points past the vertices of a box, and the extra entry also leaves the last
    // triangle incomplete.
    filter.MarkChanged();
    Collect(scene, world.Runtime());
    EXPECT_EQ(scene.Stats().meshes, 0);
    filter.Generated() = MakeSphere(8, 4);
    filter.MarkChanged();
    Collect(scene, world.Runtime());
    ASSERT_EQ(scene.Stats().meshes, 1);

    // Material values changed at run time reach the renderer's material.
    red->color = {0, 1, 0, 1};
    // No MarkChanged() is called for the material: collecting the next frame has to be enough to
    // carry the new colour over.
    Collect(scene, world.Runtime());
    EXPECT_EQ(renderer_->Material(scene.Frame().meshes[0].material)->color, glm::vec4(0, 1, 0, 1));

    // Taken while the filter still exists, as the next frame has no mesh entry to read the id
    // from.
    const MeshId current = scene.Frame().meshes[0].mesh;
    world.Runtime().DestroyNow(filter);
    Collect(scene, world.Runtime());
    EXPECT_FALSE(renderer_->HasMesh(current)) << "the mesh of a destroyed MeshFilter is freed";
    EXPECT_EQ(scene.Stats().generatedMeshes, 0);
}

// Draw calls must depend on the number of mesh and material pairs, not of boxes: one mesh in two
// materials gives two draws for 100 boxes and for 1000.
TEST_F(SceneRenderGl, GroupsByMeshAndMaterialAndAllocatesNothingPerFrame) {
    int meshDraws[2] = {};
    for (int n : {100, 1000}) {  // all in view
        json objects = json::array({json{{"name", "Camera"}, {"components", json::array({json{{"type", "Camera"}}})}}});
        // Boxes stand in layers of 20 by 10, one unit apart. Box 437 gets x 437 % 20 - 10 = 7, y
        // 21 % 10 - 5 = -4 and z 40 + 2 = 42. Red and blue alternate, so drawing in object order
        // without grouping would need a draw per box.
        for (int i = 0; i < n; ++i)
            objects.push_back(Box("B" + std::to_string(i), {(i % 20) - 10.0f, (i / 20) % 10 - 5.0f, 40.0f + i / 200},
                                  i % 2 ? "materials/red.json" : "materials/blue.json"));
        TestSupport::TestWorld world(TestSupport::Scenes{json{{"objects", objects}}});
        WriteMaterials(world);
        world.Load(0);
        SceneRenderer scene(*renderer_);
        RenderTarget target({90, 160}, 0);
        target.Bind();
        // The first frames may allocate while storage grows, so the counter starts after them.
        // DrawInto is used instead of Draw, which makes a new target and image on each call.
        for (int warm = 0; warm < 3; ++warm) DrawInto(scene, world.Runtime(), {0, 0, 90, 160}, {90, 160});
        const TestSupport::AllocationCounter allocations;
        DrawInto(scene, world.Runtime(), {0, 0, 90, 160}, {90, 160});
        EXPECT_EQ(allocations.Count(), 0u) << n << " boxes";
        RenderTarget::BindDefault();
        // Matching n shows that no box was culled, so the draw counts below cover them all.
        EXPECT_EQ(renderer_->LastStats().instances, n);
        meshDraws[n == 100 ? 0 : 1] = renderer_->LastStats().meshDraws;
    }
    EXPECT_EQ(meshDraws[0], 2);
    EXPECT_EQ(meshDraws[1], 2);
}

// World labels write no depth: the frame lists them back to front, so a nearer one covers a
// farther one whatever order they were collected in.
TEST_F(SceneRenderGl, LabelsGoBackToFront) {
    SceneRenderer scene(*renderer_);
    DrawList list;
    list.hasCamera = true;
    list.camera.position = {0.0f, 0.0f, 0.0f};
    for (const float z : {5.0f, 30.0f, 12.0f, 30.0f}) {
        WorldText label;
        label.text = "x";
        label.size = 1.0f;
        label.model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, z));
        list.labels.push_back(label);
    }
    const FrameDesc& frame = scene.Prepare(list);
    ASSERT_EQ(frame.labels.size(), 4u);
    std::vector<float> distances;
    for (const WorldText& t : frame.labels) distances.push_back(glm::length(glm::vec3(t.model[3])));
    EXPECT_EQ(distances, (std::vector<float>{30.0f, 30.0f, 12.0f, 5.0f}));
}

}  // namespace
}  // namespace Engine::Render
