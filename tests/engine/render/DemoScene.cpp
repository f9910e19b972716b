/*
 * Fills a DemoScene with a fixed arrangement of meshes, labels, particles and HUD elements, then
 * describes it as one frame for the renderer. World items sit at hard-coded or computed positions
 * without randomness, so repeated builds give the same scene. HUD items are laid out in reference
 * units and scaled to the viewport by the local rect and text helpers. The frame's spans are taken
 * once the vectors are complete. The materials are created in the given renderer and are not
 * destroyed here.
 */
#include "DemoScene.h"

#include <cmath>
#include <set>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/RectLayout.h"
#include "engine/ui/ScreenMapping.h"

namespace Engine::Render::Demo {
namespace {

// Splits 0xRRGGBB into channels from 0 to 1, with no gamma conversion: 0xFF8A3D gives 255, 138 and
// 61 over 255, about 1.0, 0.54 and 0.24.
glm::vec4 Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// The product is translation * rotation * scale, so a vertex is scaled first, then turned about y,
// then moved. Scaling therefore acts along the mesh's own axes, even for a turned box.
glm::mat4 Trs(glm::vec3 position, glm::vec3 scale, float yawDegrees = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return glm::scale(m, scale);
}

}  // namespace

void BuildDemoScene(Renderer& r, glm::ivec2 viewportSize, DemoScene& s) {
    // Empties a reused scene so that a second build does not append to the first. Materials from
    // the earlier build stay in the renderer.
    s = {};
    const MeshId box = r.BuiltinMesh(Primitive::Box);
    const MeshId sphere = r.BuiltinMesh(Primitive::Sphere);
    const MeshId cylinder = r.BuiltinMesh(Primitive::Cylinder);
    const MeshId capsule = r.BuiltinMesh(Primitive::Capsule);

    const MaterialId road = r.CreateMaterial({.color = Hex(0xECE3FF)});
    const MaterialId stripe = r.CreateMaterial({.color = Hex(0xD9C8FF)});
    const MaterialId rail = r.CreateMaterial({.color = Hex(0x9D7BFF)});
    const MaterialId yellow = r.CreateMaterial({.color = Hex(0xFFCE3A)});
    const MaterialId pink = r.CreateMaterial({.color = Hex(0xFF5C9D)});
    const MaterialId cyan = r.CreateMaterial({.color = Hex(0x38D3F5)});
    const MaterialId hero = r.CreateMaterial({.color = Hex(0xFF8A3D)});
    const MaterialId yarn = r.CreateMaterial({.color = Hex(0xFF4F8B), .emission = glm::vec3(0.08f, 0.0f, 0.03f)});
    const MaterialId post = r.CreateMaterial({.color = Hex(0xFFFFFF)});
    const MaterialId gateGood = r.CreateMaterial({.color = Hex(0x33E07A, 0.45f), .transparent = true});
    const MaterialId gateBad = r.CreateMaterial({.color = Hex(0xFF4660, 0.45f), .transparent = true});
    const MaterialId shadow = r.CreateMaterial({.color = Hex(0x000000, 0.14f), .lit = false, .transparent = true});

    auto add = [&](MeshId mesh, MaterialId mat, const glm::mat4& model) { s.meshes.push_back({mesh, mat, model}); };

    // Road with rails and cross stripes.
    add(box, road, Trs({0, -0.25f, -50}, {6, 0.5f, 130}));
    // The road is 6 wide, so its edges are at x = -3 and 3. Rails 0.3 wide and centred at 3.15
    // cover 3.0 to 3.3 and just touch it.
    for (float x : {-3.15f, 3.15f}) add(box, rail, Trs({x, -0.1f, -50}, {0.3f, 0.8f, 130}));
    // Stripes run from z = 6 down to 6 - 5 * 23 = -109, within the road's 15 to -115. The road's
    // top is at y = 0 and the stripes' tops at 0.01, which keeps the two surfaces from competing
    // for the same depth.
    for (int i = 0; i < 24; ++i) add(box, stripe, Trs({0, 0.005f, 6.0f - 5.0f * static_cast<float>(i)}, {5.8f, 0.01f, 0.5f}));

    // Blocks to collect or dodge.
    const MaterialId blockColors[3] = {yellow, pink, cyan};
    // A block of size 0.9 centred at y = 0.5 spans 0.05 to 0.95. The last one, at y = 1.5, is
    // stacked above its neighbour with a gap of 0.1.
    const glm::vec3 blocks[] = {{-1.6f, 0.5f, -4}, {1.5f, 0.5f, -7}, {0.0f, 0.5f, -22}, {-1.8f, 0.5f, -26},
                                {1.8f, 0.5f, -26}, {-0.9f, 0.5f, -40}, {0.9f, 0.5f, -40}, {0.9f, 1.5f, -40}};
    for (std::size_t i = 0; i < std::size(blocks); ++i) {
        // Colours repeat every three blocks and odd blocks are turned by 15 degrees: block 4 is
        // pink and straight, block 5 cyan and turned.
        add(box, blockColors[i % 3], Trs(blocks[i], glm::vec3(0.9f), 15.0f * static_cast<float>(i % 2)));
    }

    // Two gates side by side; labels float on the panels.
    struct Gate {
        float x, z;
        MaterialId panel;
        const char* text;
        glm::vec4 outline;
    };
    // The division sign is given as its two UTF-8 bytes. The literal is split before the 2 because
    // a hex escape swallows all hex digits that follow, so the 2 would become part of it.
    const Gate gates[] = {{-1.5f, -14, gateGood, "+5", Hex(0x13964A)},
                          {1.5f, -14, gateBad, "\xC3\xB7" "2", Hex(0xB81E33)},
                          {-1.5f, -32, gateGood, "x3", Hex(0x13964A)},
                          {1.5f, -32, gateBad, "-3", Hex(0xB81E33)}};
    for (const Gate& g : gates) {
        // The posts stand at 1.35 from the gate's centre with radius 0.11, so their inner sides at
        // 1.24 meet the panel's edge at 1.25 without a gap.
        for (float dx : {-1.35f, 1.35f}) add(cylinder, post, Trs({g.x + dx, 1.25f, g.z}, {0.22f, 2.5f, 0.22f}));
        add(box, g.panel, Trs({g.x, 1.25f, g.z}, {2.5f, 2.3f, 0.12f}));
        // The panel's front is at z + 0.06 and the label at z + 0.1, so the text is in front of
        // the panel as seen from the camera. The text is a string literal and outlives this
        // function.
        s.labels.push_back({.text = g.text,
                            .model = glm::translate(glm::mat4(1.0f), glm::vec3(g.x, 1.3f, g.z + 0.1f)),
                            .size = 1.5f,
                            .color = glm::vec4(1.0f),
                            .outlineColor = g.outline,
                            .outline = 0.07f});
    }

    // The hero and the yarn ball it runs with, each with a soft contact shadow.
    add(capsule, hero, Trs({0, 0.9f, 1.5f}, {1.6f, 1.8f, 1.6f}));
    add(sphere, yarn, Trs({0, 1.0f, -0.5f}, glm::vec3(0.8f)));
    // The shadow discs span y = 0.015 to 0.025, just above the stripe tops at 0.01, so they stay
    // visible where a stripe runs beneath them.
    add(cylinder, shadow, Trs({0, 0.02f, 1.5f}, {1.1f, 0.01f, 1.1f}));
    add(cylinder, shadow, Trs({0, 0.02f, -0.5f}, {0.8f, 0.01f, 0.8f}));

    // Warm sparkles around the ball (additive), confetti drifting over the gates (alpha).
    for (int i = 0; i < 12; ++i) {
        // A step of 2.39996 radians is about 137.5 degrees, the golden angle, which spreads
        // successive sparkles round the ball without lining them up.
        const float a = static_cast<float>(i) * 2.39996f;
        // The radius cycles through 0.65 to 0.93, outside the ball's own radius of 0.4.
        const float radius = 0.65f + 0.07f * static_cast<float>(i % 5);
        s.particles.push_back({.position = {std::cos(a) * radius, 1.05f + std::sin(a * 1.7f) * 0.45f, -0.5f + std::sin(a) * radius},
                               .size = 0.2f + 0.05f * static_cast<float>(i % 3),
                               .color = i % 2 ? Hex(0xFFB020, 0.9f) : Hex(0xFF6FB0, 0.9f),
                               .additive = true});
    }
    const glm::vec4 confetti[4] = {Hex(0xFFCE3A), Hex(0x38D3F5), Hex(0xFF5C9D), Hex(0x33E07A)};
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 2.39996f;
        // The circle widens from 1.0 for the first piece to 1.0 + 0.18 * 15 = 3.7 for the last.
        // Heights stay within 2.2 to 4.0, around and above the post tops at 2.5.
        s.particles.push_back({.position = {std::cos(a) * (1.0f + 0.18f * static_cast<float>(i)), 3.1f + 0.9f * std::sin(a * 2.3f),
                                            -14.5f + 0.6f * std::sin(a * 1.3f)},
                               .size = 0.32f,
                               .color = confetti[i % 4],
                               .additive = false});
    }

    // The set keeps one entry per combination, so the 24 stripes add a single pair. The tests use
    // the count to bound the number of mesh draws.
    std::set<std::pair<MeshId, MaterialId>> pairs;
    for (const MeshInstance& m : s.meshes) pairs.insert({m.mesh, m.material});
    s.distinctPairs = static_cast<int>(pairs.size());

    // HUD, laid out in reference units and converted to viewport pixels.
    const Ui::ScreenMapping map(Ui::PixelRect{0, 0, viewportSize.x, viewportSize.y});
    const Ui::Rect screen = Ui::ReferenceRect();
    const float k = map.Scale();
    // The layout's y grows upwards, but the offset is added after the conversion to viewport
    // pixels, where y grows downwards: {0, 18} moves a rect down by 18 reference units. The pixel
    // rect is returned so that a caller can derive points from it.
    auto rect = [&](const Ui::RectLayout& layout, glm::vec4 color, float radius, float softness = 0.0f,
                    glm::vec2 offset = glm::vec2(0.0f)) {
        glm::vec4 px = map.ToViewportRect(Ui::Resolve(layout, screen));
        px.x += offset.x * k;
        px.y += offset.y * k;
        s.ui.push_back({.rect = px, .color = color, .cornerRadius = radius * k, .softness = softness * k});
        return px;
    };
    // The size is scaled by k, but outlineWidth is passed through unscaled, so callers must not
    // give it in reference units.
    auto text = [&](std::string_view t, glm::vec2 reference, float size, glm::vec4 color, int align, glm::vec4 outline,
                    float outlineWidth) {
        s.uiText.push_back({.text = t,
                            .position = map.ReferenceToViewport(reference),
                            .size = size * k,
                            .color = color,
                            .align = align,
                            .outlineColor = outline,
                            .outline = outlineWidth});
    };

    // Level title and progress bar.
    text("LEVEL 3", {540, 1790}, 84, glm::vec4(1.0f), 0, Hex(0x3A2A7A, 0.9f), 0.09f);
    const Ui::RectLayout bar{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -240}, {640, 40}};
    rect(bar, Hex(0x3A2A7A, 0.35f), 20);
    // Anchored by its left edge: 540 - 316 = 224, while the bar begins at 540 - 320 = 220. The
    // fill is thus inset by 4 units at the left and by (40 - 28) / 2 = 6 above and below.
    rect({{0.5f, 1}, {0.5f, 1}, {0, 0.5f}, {-316, -240}, {260, 28}}, Hex(0xFFFFFF), 14);

    // Coin counter, top right.
    rect({{1, 1}, {1, 1}, {1, 1}, {-40, -60}, {250, 96}}, Hex(0x3A2A7A, 0.35f), 48);
    // The radius is half the side, which makes the square a circle. It lies 14 units below the
    // counter's top and 14 above its bottom.
    rect({{1, 1}, {1, 1}, {1, 1}, {-202, -74}, {68, 68}}, Hex(0xFFCE3A), 34);
    // Right-aligned to x = 1010, which is 30 inside the counter's right edge at 1040. The counter
    // spans y = 1764 to 1860, so 1812 is its middle.
    text("128", {1080 - 70, 1920 - 108}, 60, glm::vec4(1.0f), 1, Hex(0x3A2A7A, 0.9f), 0.06f);

    // Play button: soft drop shadow, darker base, face, label.
    const Ui::RectLayout button{{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 300}, {600, 168}};
    // Pushed back to front with the same layout: shadow, base, face. The base is shifted down by
    // 14 units, so a strip of that height shows under the face. Radius 84 is half of the height
    // 168 and gives round ends.
    rect(button, Hex(0x000000, 0.22f), 84, 36, {0, 18});
    rect(button, Hex(0xD9541A), 84, 0, {0, 14});
    const glm::vec4 face = rect(button, Hex(0xFF7A2F), 84);
    s.buttonColor = Hex(0xFF7A2F);
    // Halfway across and 12 percent down from the top. At 540x960, k is 0.5, so the face is 84
    // pixels high with its top near y = 768, and the sample falls at about (270, 778).
    s.buttonSample = {face.x + face.z * 0.5f, face.y + face.w * 0.12f};  // above the label
    text("TAP TO PLAY", {540, 300 + 4}, 70, glm::vec4(1.0f), 0, Hex(0xB4400E, 0.0f), 0.0f);
    text("Drag to steer", {540, 490}, 50, glm::vec4(1.0f), 0, Hex(0x3A2A7A, 0.75f), 0.08f);

    s.frame.camera = {.position = {0.0f, 7.0f, 9.5f},
                      .rotation = glm::angleAxis(glm::radians(-27.0f), glm::vec3(1, 0, 0)),
                      .fovY = 60.0f,
                      .nearZ = 0.1f,
                      .farZ = 300.0f};
    s.frame.light = {.direction = {-0.35f, -1.0f, -0.6f}, .color = glm::vec3(1.0f, 0.97f, 0.92f), .intensity = 0.38f,
                     .ambient = glm::vec3(0.68f, 0.67f, 0.76f)};
    s.frame.sky = {.top = glm::vec3(Hex(0x49A6FF)), .bottom = glm::vec3(Hex(0xFFDDEB)), .fogStart = 30.0f, .fogEnd = 120.0f};
    // Adding to any of the vectors after this point could reallocate it and leave its span
    // dangling, so new items belong above.
    s.frame.meshes = s.meshes;
    s.frame.particles = s.particles;
    s.frame.labels = s.labels;
    s.frame.ui = s.ui;
    s.frame.uiText = s.uiText;
    s.frame.letterboxColor = glm::vec3(0.08f, 0.07f, 0.12f);
}

}  // namespace Engine::Render::Demo
