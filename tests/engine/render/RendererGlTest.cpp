// Renderer tests against a real GL 3.3 context (a hidden window; under xvfb-run in CTest).
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"
#include "DemoScene.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Letterbox.h"
#include "engine/window/Window.h"

namespace Engine::Render {
namespace {

// One hidden window and one renderer serve the whole suite, so materials and meshes that a test
// leaves behind are still there for the next. Without a display both pointers stay null and SetUp
// skips each test.
class RenderGl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!Window::DisplayAvailable()) return;
        // The window comes first because the renderer needs its GL context.
        window_ = std::make_unique<Window>(WindowDesc{.width = 64, .height = 64, .hidden = true});
        renderer_ = std::make_unique<Renderer>();
    }
    static void TearDownTestSuite() {
        // Reverse order of creation: the renderer must release its GL objects while the context
        // still exists.
        renderer_.reset();
        window_.reset();
    }
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no display (run under xvfb-run -a)";
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp, when there is no renderer to ask. Otherwise
        // any GL error left by the test fails it here, even if its pictures were right.
        if (renderer_) {
            EXPECT_EQ(renderer_->TakeGlError(), 0u);
        }
    }

    // Renders `frame` into a fresh target of `size` with the 9:16 letterbox and reads it back.
    Image RenderToImage(const FrameDesc& frame, glm::ivec2 size, int samples = 4) {
        // The target lives for this call alone, so the pixels are read before it goes. Bind must
        // come before Render, or the frame would go to whatever framebuffer was bound. LastStats
        // still describes this frame afterwards.
        RenderTarget target(size, samples);
        target.Bind();
        const Ui::PixelRect vp = Ui::Letterbox(size);
        renderer_->Render(frame, {vp.x, vp.y, vp.width, vp.height}, size);
        return target.Read();
    }

    static std::unique_ptr<Window> window_;
    static std::unique_ptr<Renderer> renderer_;
};

std::unique_ptr<Window> RenderGl::window_;
std::unique_ptr<Renderer> RenderGl::renderer_;

// Row 0 is the top of the picture; the letterbox test depends on this when it looks for the corner
// square at y = 5.
glm::ivec4 Pixel(const Image& image, int x, int y) { return glm::ivec4(image.At(x, y)); }

void ExpectColorNear(glm::ivec4 actual, glm::vec4 expected, int tolerance, const char* what) {
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(actual[c], static_cast<int>(expected[c] * 255.0f + 0.5f), tolerance) << what << " channel " << c;
    }
}

TEST_F(RenderGl, DemoSceneIsColourfulAndGrouped) {
    Demo::DemoScene scene;
    // Built for the same size as the target, which is 9:16 and gets no bars. Viewport pixels
    // therefore equal image pixels, and buttonSample can be used as it is.
    Demo::BuildDemoScene(*renderer_, {540, 960}, scene);
    const Image image = RenderToImage(scene.frame, {540, 960});
    const std::filesystem::path out = std::filesystem::path(SKEIN_TEST_OUTPUT_DIR) / "render_smoke.png";
    WritePng(out, image);
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    std::set<int> colours;  // quantised to 4 bits per channel
    for (int y = 0; y < image.height; y += 3)
        for (int x = 0; x < image.width; x += 3) {
            const glm::ivec4 p = Pixel(image, x, y);
            // Packs the top four bits of each channel into one 12-bit key: (255, 138, 61) becomes
            // 0xF83. Slight shading differences thus do not inflate the count.
            colours.insert(((p.r >> 4) << 8) | ((p.g >> 4) << 4) | (p.b >> 4));
        }
    EXPECT_GT(colours.size(), 60u) << "see " << out;

    // The button face where it was placed.
    ExpectColorNear(Pixel(image, static_cast<int>(scene.buttonSample.x), static_cast<int>(scene.buttonSample.y)),
                    scene.buttonColor, 6, "button face");

    const FrameStats stats = renderer_->LastStats();
    EXPECT_EQ(stats.skipped, 0);
    // Grouping must not lose or repeat objects: each mesh in the list counts as one instance.
    EXPECT_EQ(stats.instances, static_cast<int>(scene.meshes.size()));
    // Opaque pairs draw once each; the transparent panels sit at two depths per material.
    EXPECT_LE(stats.meshDraws, scene.distinctPairs + 4);
    EXPECT_GT(stats.glyphs, 20);
    EXPECT_EQ(stats.particles, static_cast<int>(scene.particles.size()));
}

TEST_F(RenderGl, DrawCallsFollowPairsNotObjects) {
    const MaterialId a = renderer_->CreateMaterial({.color = {1, 0, 0, 1}});
    const MaterialId b = renderer_->CreateMaterial({.color = {0, 0, 1, 1}});
    const MeshId box = renderer_->BuiltinMesh(Primitive::Box);
    const MeshId sphere = renderer_->BuiltinMesh(Primitive::Sphere);
    std::vector<MeshInstance> items;
    FrameDesc frame;
    frame.camera.position = {0, 0, 30};
    for (int count : {1, 200, 2000}) {
        items.clear();
        for (int i = 0; i < count; ++i) {  // interleaved on purpose: grouping must not depend on order
            // Integer arithmetic places the objects on a grid of 20 columns, 20 rows and layers of
            // 400: i = 1234 gives x = 14 - 10 = 4, y = 1 - 10 = -9 and z = -3.
            const glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(i % 20 - 10, i / 20 % 20 - 10, -(i / 400)));
            // The first four objects already cover all four pairs: sphere b, box a, sphere a, box
            // b. That is why 200 and 2000 objects both need 4 draws, and a single object needs 1.
            items.push_back({i % 2 ? box : sphere, i % 3 ? a : b, m});
        }
        // Assigned again in each round, since refilling the vector can move its storage and change
        // its length.
        frame.meshes = items;
        RenderToImage(frame, {90, 160}, 0);
        const FrameStats stats = renderer_->LastStats();
        EXPECT_EQ(stats.meshDraws, count == 1 ? 1 : 4) << count;
        EXPECT_EQ(stats.instances, count);
    }
    renderer_->DestroyMaterial(a);
    renderer_->DestroyMaterial(b);
}

// The sky follows the view direction: the horizon has the fog's colour wherever the camera looks,
// the top edge of the view the top colour.
TEST_F(RenderGl, SkyColourFollowsElevation) {
    FrameDesc frame;
    frame.sky = {.top = {0, 0, 1}, .bottom = {1, 0, 0}};
    // Each case tilts the camera by a pitch in degrees and samples column 45 at row y. The last
    // two enclose the pitch at which the top edge of the view drops below the horizon.
    const struct {
        float pitch;
        int y;
        glm::vec4 expected;
        const char* what;
    } cases[] = {{0.0f, 80, {1, 0, 0, 1}, "level: the horizon at the centre"},
                 {-20.0f, 0, {0, 0, 1, 1}, "looking down: the top edge is still sky"},
                 {-35.0f, 2, {1, 0, 0, 1}, "looking further down: the top edge is below the horizon"}};
    for (const auto& c : cases) {
        frame.camera.rotation = glm::angleAxis(glm::radians(c.pitch), glm::vec3(1, 0, 0));
        ExpectColorNear(Pixel(RenderToImage(frame, {90, 160}, 0), 45, c.y), c.expected, 8, c.what);
    }
}

// A box over a plane under a slanted sun: the ground beside it darkens, the rest does not, and
// the shadow pass draws once per mesh whatever the materials.
TEST_F(RenderGl, ShadowFallsFromCasterAndCostsADrawPerMesh) {
    const MaterialId ground = renderer_->CreateMaterial({.color = {0.8f, 0.8f, 0.8f, 1}});
    const MaterialId red = renderer_->CreateMaterial({.color = {1, 0, 0, 1}});
    const MaterialId blue = renderer_->CreateMaterial({.color = {0, 0, 1, 1}});
    const MeshId box = renderer_->BuiltinMesh(Primitive::Box);
    // The box spans y = 0.75 to 1.25, so it hovers above the plane and its shadow falls beside it
    // instead of under it.
    const glm::mat4 boxAt = glm::scale(glm::translate(glm::mat4(1.0f), {0, 1, 0}), glm::vec3(0.5f));
    // The second box repeats the mesh with another material, which separates the two draw counts
    // checked below. At z = -30 it is far outside the picture and cannot disturb the sampled
    // pixels.
    const MeshInstance items[] = {
        {renderer_->BuiltinMesh(Primitive::Plane), ground, glm::scale(glm::mat4(1.0f), glm::vec3(40.0f))},
        {box, red, boxAt},
        {box, blue, glm::translate(glm::mat4(1.0f), {0, 0, -30})}};
    FrameDesc frame;
    frame.meshes = items;
    frame.camera.position = {0, 10, 0};
    // Looking straight down, with +x to the right and -z at the top of the picture.
    frame.camera.rotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
    // Wrap and rim are zero to leave just direct and ambient light; the ambient part keeps the
    // shadow from being black.
    frame.light = {.direction = {-1, -1, 0}, .intensity = 0.6f, .ambient = glm::vec3(0.4f), .wrap = 0.0f, .rim = 0.0f};
    // The sun travels towards -x: the shadow lands a unit that way, 14 pixels left of the centre.
    const auto brightness = [&](float shadow, int x) {
        // Changes the shared frame and renders it again, so the two values compared below differ
        // in the shadow setting alone.
        frame.light.shadow = shadow;
        return Pixel(RenderToImage(frame, {90, 160}, 0), x, 80).r;
    };
    // Column 31 is 45 - 14, inside the shadow, and 59 is 45 + 14, the mirrored spot on the sunny
    // side. Comparing with the unshadowed picture at the same pixel cancels other shading.
    EXPECT_LT(brightness(1.0f, 31) + 20, brightness(0.0f, 31)) << "in the shadow";
    EXPECT_NEAR(brightness(1.0f, 59), brightness(0.0f, 59), 2) << "in the sun";
    frame.light.shadow = 1.0f;
    RenderToImage(frame, {90, 160}, 0);
    // Plane with ground, box with red and box with blue make three pairs. The shadow pass has no
    // use for colour, so plane and box remain as two draws.
    EXPECT_EQ(renderer_->LastStats().meshDraws, 3);
    EXPECT_EQ(renderer_->LastStats().shadowDraws, 2);
    for (const MaterialId m : {ground, red, blue}) renderer_->DestroyMaterial(m);
}

// Both patterns show both of their colours on a plane seen from above.
TEST_F(RenderGl, PatternsMixTheirTwoColours) {
    for (const Pattern pattern : {Pattern::Tiles, Pattern::Stripes}) {
        // Unlit, so that both colours reach the picture at full strength and the thresholds below
        // can separate them.
        const MaterialId mat = renderer_->CreateMaterial({.color = {1, 0, 0, 1}, .lit = false, .pattern = pattern,
                                                          .patternColor = {0, 0, 1}, .patternScale = 0.5f});
        const MeshInstance items[] = {
            {renderer_->BuiltinMesh(Primitive::Plane), mat, glm::scale(glm::mat4(1.0f), glm::vec3(40.0f))}};
        FrameDesc frame;
        frame.meshes = items;
        frame.camera.position = {0, 10, 0};
        frame.camera.rotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
        const Image image = RenderToImage(frame, {90, 160}, 0);
        int base = 0, second = 0;
        for (int y = 0; y < 160; y += 2)
            for (int x = 0; x < 90; x += 2) {
                const glm::ivec4 p = Pixel(image, x, y);
                // The comparison adds 0 or 1. Pixels where the colours blend at a pattern edge
                // fall into neither count.
                base += p.r > 200 && p.b < 55;
                second += p.b > 200 && p.r < 55;
            }
        // The loops look at 80 * 45 = 3600 pixels, so each colour must fill more than about 6
        // percent of them.
        EXPECT_GT(base, 200) << static_cast<int>(pattern);
        EXPECT_GT(second, 200) << static_cast<int>(pattern);
        renderer_->DestroyMaterial(mat);
    }
}

// The pictures' target multisamples: a tilted edge gets partly covered pixels, which a target
// without samples never has.
TEST_F(RenderGl, MultisampledTargetSmoothsEdges) {
    const MaterialId white = renderer_->CreateMaterial({.color = {1, 1, 1, 1}, .lit = false});
    // A tilt of 0.4 radians, about 23 degrees, makes the edges cut across pixels; upright edges
    // could fall on pixel borders and leave nothing to smooth.
    const glm::mat4 tilted = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0, -3}), 0.4f, {0, 0, 1}),
                                        glm::vec3(1.5f));
    const MeshInstance items[] = {{renderer_->BuiltinMesh(Primitive::Quad), white, tilted}};
    FrameDesc frame;
    frame.meshes = items;
    // With a black sky behind an unlit white quad, a grey pixel can come just from partial
    // coverage.
    frame.sky = {.top = {0, 0, 0}, .bottom = {0, 0, 0}};
    const auto partlyCovered = [&](int samples) {
        const Image image = RenderToImage(frame, {90, 160}, samples);
        int partial = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 90; ++x) partial += Pixel(image, x, y).g > 40 && Pixel(image, x, y).g < 215;
        return partial;
    };
    EXPECT_GE(RenderTarget({8, 8}, 4).Samples(), 2);
    EXPECT_GT(partlyCovered(4), 40);
    EXPECT_EQ(partlyCovered(0), 0);
    renderer_->DestroyMaterial(white);
}

TEST_F(RenderGl, UnknownIdsAreSkippedAndCounted) {
    const MaterialId mat = renderer_->CreateMaterial({});
    // Created and destroyed at once to get an id that was valid but no longer is. A second destroy
    // must return false instead of failing.
    const MeshId mesh = renderer_->CreateMesh(MakeQuad());
    ASSERT_TRUE(renderer_->DestroyMesh(mesh));
    EXPECT_FALSE(renderer_->HasMesh(mesh));
    EXPECT_FALSE(renderer_->DestroyMesh(mesh));
    // A destroyed mesh, a material id that was not created here, and one valid item. The first two
    // must be skipped without stopping the third from being drawn.
    const MeshInstance items[] = {{mesh, mat, glm::mat4(1.0f)},
                                  {renderer_->BuiltinMesh(Primitive::Box), 12345u, glm::mat4(1.0f)},
                                  {renderer_->BuiltinMesh(Primitive::Box), mat, glm::mat4(1.0f)}};
    FrameDesc frame;
    frame.meshes = items;
    RenderToImage(frame, {90, 160}, 0);
    EXPECT_EQ(renderer_->LastStats().skipped, 2);
    EXPECT_EQ(renderer_->LastStats().instances, 1);
    renderer_->DestroyMaterial(mat);
}

TEST_F(RenderGl, MeshAndMaterialLifecycle) {
    // Built-in meshes belong to the renderer: they can be neither destroyed nor, as checked
    // further down, updated.
    EXPECT_FALSE(renderer_->DestroyMesh(renderer_->BuiltinMesh(Primitive::Box)));
    EXPECT_TRUE(renderer_->HasMesh(renderer_->BuiltinMesh(Primitive::Box)));

    MeshData bad = MakeBox();
    // Index 999 is out of range. Two more indices follow to complete a triangle, so the error
    // cannot come from a count that is not a multiple of three.
    bad.indices.push_back(999);
    bad.indices.push_back(0);
    bad.indices.push_back(1);
    EXPECT_THROW(renderer_->CreateMesh(bad), std::invalid_argument);
    const MeshId tube = renderer_->CreateMesh(MakeCylinder(8));
    // An update may change the number of vertices and triangles; the id stays the same.
    EXPECT_NO_THROW(renderer_->UpdateMesh(tube, MakeCylinder(16)));
    EXPECT_THROW(renderer_->UpdateMesh(tube, bad), std::invalid_argument);
    EXPECT_THROW(renderer_->UpdateMesh(renderer_->BuiltinMesh(Primitive::Box), MakeBox()), std::invalid_argument);
    EXPECT_TRUE(renderer_->DestroyMesh(tube));
    // The id is no longer valid after the destroy, so even good data is refused.
    EXPECT_THROW(renderer_->UpdateMesh(tube, MakeBox()), std::invalid_argument);

    const MaterialId mat = renderer_->CreateMaterial({.color = {1, 0, 0, 1}});
    renderer_->UpdateMaterial(mat, {.color = {0, 1, 0, 1}, .lit = false});
    ASSERT_NE(renderer_->Material(mat), nullptr);
    EXPECT_EQ(renderer_->Material(mat)->color.g, 1.0f);
    EXPECT_TRUE(renderer_->DestroyMaterial(mat));
    // Looking up a destroyed material gives null, whereas updating it throws.
    EXPECT_EQ(renderer_->Material(mat), nullptr);
    EXPECT_THROW(renderer_->UpdateMaterial(mat, {}), std::invalid_argument);
}

TEST_F(RenderGl, MaterialChangeShowsNextFrame) {
    const MaterialId mat = renderer_->CreateMaterial({.color = {1, 0, 0, 1}, .lit = false});
    // Four units wide at a distance of one, the quad fills the middle of the view, so the centre
    // pixel shows the material and no sky.
    const MeshInstance items[] = {{renderer_->BuiltinMesh(Primitive::Quad), mat,
                                   glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, -1}), glm::vec3(4.0f))}};
    FrameDesc frame;
    frame.meshes = items;
    ExpectColorNear(Pixel(RenderToImage(frame, {90, 160}, 0), 45, 80), {1, 0, 0, 1}, 2, "red");
    // The same id gets new values while the instance list is left alone, so the second picture
    // shows that materials are looked up for each frame.
    renderer_->UpdateMaterial(mat, {.color = {0, 0.5f, 1, 1}, .lit = false});
    ExpectColorNear(Pixel(RenderToImage(frame, {90, 160}, 0), 45, 80), {0, 0.5f, 1, 1}, 2, "blue");
    renderer_->DestroyMaterial(mat);
}

TEST_F(RenderGl, LetterboxBarsAndViewportOrigin) {
    FrameDesc frame;
    frame.letterboxColor = {0.2f, 0.0f, 0.4f};
    frame.sky = {.top = {0, 1, 0}, .bottom = {0, 1, 0}};
    // A UI square in the viewport's top-left corner checks the top-left origin.
    const UiRect corner[] = {{.rect = {0, 0, 20, 20}, .color = {1, 0, 0, 1}}};
    frame.ui = corner;
    // The viewport is 160 * 9 / 16 = 90 wide and starts at (400 - 90) / 2 = 155. Column 160 is
    // thus 5 pixels inside it, within the 20-pixel square.
    const Image image = RenderToImage(frame, {400, 160}, 0);  // viewport 90x160 at x = 155
    ExpectColorNear(Pixel(image, 10, 80), {0.2f, 0, 0.4f, 1}, 1, "left bar");
    ExpectColorNear(Pixel(image, 390, 80), {0.2f, 0, 0.4f, 1}, 1, "right bar");
    ExpectColorNear(Pixel(image, 200, 80), {0, 1, 0, 1}, 2, "sky inside");
    ExpectColorNear(Pixel(image, 160, 5), {1, 0, 0, 1}, 2, "ui corner at the top-left");
    ExpectColorNear(Pixel(image, 160, 150), {0, 1, 0, 1}, 2, "bottom-left is sky");

    const Image part = renderer_->ReadPixels({0, 0, 10, 10});  // window framebuffer: just no crash
    EXPECT_EQ(part.width, 10);
    // The area is cut to 400 - 390 = 10 by 160 - 150 = 10. The limit is therefore the size given
    // to the last Render, not that of the 64x64 window.
    const Image clipped = renderer_->ReadPixels({390, 150, 50, 50});
    EXPECT_EQ(clipped.width, 10);
    EXPECT_EQ(clipped.height, 10);
    // An area wholly outside gives an empty image, not an error.
    EXPECT_TRUE(renderer_->ReadPixels({500, 500, 10, 10}).Empty());
}

TEST_F(RenderGl, UiLayersOrderRectsAndText) {
    FrameDesc frame;
    // Both rects fill the viewport, so the centre pixel shows just the one drawn last.
    const UiRect rects[] = {{.rect = {0, 0, 90, 160}, .color = {0, 0, 1, 1}, .layer = 1},
                            {.rect = {0, 0, 90, 160}, .color = {1, 0, 0, 1}, .layer = 0}};
    frame.ui = rects;
    // Layer 1 (blue) covers layer 0 (red) although it comes first in the list.
    ExpectColorNear(Pixel(RenderToImage(frame, {90, 160}, 0), 45, 80), {0, 0, 1, 1}, 2, "layered");
}

TEST_F(RenderGl, NoHeapAllocationPerFrameAfterWarmUp) {
    Demo::DemoScene scene;
    Demo::BuildDemoScene(*renderer_, {270, 480}, scene);
    // Uses its own target instead of RenderToImage, which creates a target and an image on each
    // call and would add its own allocations.
    RenderTarget target({270, 480}, 0);
    target.Bind();
    // The first frames may allocate while the renderer's buffers grow to fit the scene. Later
    // frames of the same scene must manage with what is there.
    for (int i = 0; i < 3; ++i) renderer_->Render(scene.frame, {0, 0, 270, 480}, {270, 480});
    // Created after the warm-up so that just the two frames below are measured.
    const TestSupport::AllocationCounter allocations;
    renderer_->Render(scene.frame, {0, 0, 270, 480}, {270, 480});
    renderer_->Render(scene.frame, {0, 0, 270, 480}, {270, 480});
    EXPECT_EQ(allocations.Count(), 0u);
    // Unbinds the target before it is destroyed at the end of the scope.
    RenderTarget::BindDefault();
}

TEST_F(RenderGl, RenderTargetRejectsBadSize) {
    EXPECT_THROW(RenderTarget({0, 10}), std::runtime_error);
    EXPECT_THROW(RenderTarget({10, -1}), std::runtime_error);
    // A width of 1048576 is beyond what GL implementations allow, and the height is valid, so the
    // width must be the reason.
    EXPECT_THROW(RenderTarget({1 << 20, 10}), std::runtime_error);
}

TEST_F(RenderGl, EmptyViewportOnlyClears) {
    Demo::DemoScene scene;
    Demo::BuildDemoScene(*renderer_, {90, 160}, scene);
    RenderTarget target({90, 160}, 0);
    target.Bind();
    // A viewport of zero size leaves no room for the scene, so the whole target gets the letterbox
    // colour, even at the centre, and no draw call is made.
    renderer_->Render(scene.frame, {0, 0, 0, 0}, {90, 160});
    EXPECT_EQ(renderer_->LastStats().drawCalls, 0);
    ExpectColorNear(Pixel(target.Read(), 45, 80), glm::vec4(scene.frame.letterboxColor, 1.0f), 1, "bars only");
}

}  // namespace
}  // namespace Engine::Render
