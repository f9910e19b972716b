#pragma once
// Plain data the renderer draws each frame. The component layer fills a FrameDesc; the spans
// and string views must stay valid for the duration of Renderer::Render only.
//
// World space is right-handed with Y up; a camera with identity rotation looks along -Z.
// Colours are in display (sRGB) values, 0..1.
#include <cstdint>
#include <span>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine::Render {

using MeshId = std::uint32_t;
using MaterialId = std::uint32_t;
inline constexpr std::uint32_t kNoId = 0;  // never a valid mesh or material

// A surface pattern computed in the shader, in metres of the object's (scaled) space.
//   Tiles:   a checker on faces that look up (x across, z along the world), cells `patternScale`
//            long, with soft grout lines: a road whose speed shows
//   Stripes: bands across the object's diagonal, `patternScale` wide
enum class Pattern : std::uint8_t { None, Tiles, Stripes };

struct MaterialDesc {
    glm::vec4 color{1.0f};       // alpha is used only when transparent
    glm::vec3 emission{0.0f};    // added after lighting
    bool lit = true;             // false: flat colour (+ emission)
    bool transparent = false;    // alpha blended, drawn after opaque geometry, back to front
    Pattern pattern = Pattern::None;
    glm::vec3 patternColor{0.0f};  // the second colour of the pattern
    float patternScale = 1.0f;     // metres per cell or band
};

struct CameraDesc {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fovY = 60.0f;  // degrees, vertical; out-of-range values are clamped to 1..179
    float nearZ = 0.1f;
    float farZ = 500.0f;
};

struct LightDesc {
    glm::vec3 direction{-0.3f, -1.0f, 0.4f};  // direction the light travels (need not be unit)
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.45f};
    float wrap = 0.4f;  // 0: plain lambert; higher softens the terminator and lifts the dark side
    float rim = 0.12f;  // soft bright edge on lit surfaces seen at grazing angles
    // Opaque meshes cast a soft shadow from this light over the part of the view nearer than
    // shadowDistance; shadow 0 turns the pass off, 1 leaves only the darkened ambient.
    float shadow = 0.0f;
    float shadowDistance = 30.0f;
};

struct SkyDesc {
    glm::vec3 top{0.38f, 0.68f, 0.98f};
    glm::vec3 bottom{0.80f, 0.92f, 1.0f};
    // `bottom` is the colour at the horizon (and below it), `top` the colour at the top edge of
    // the view: the gradient spans the sky that is in sight.
    float fogStart = 0.0f;  // distance fog towards `bottom`; off while fogEnd <= fogStart
    float fogEnd = 0.0f;
};

struct MeshInstance {
    MeshId mesh = kNoId;
    MaterialId material = kNoId;
    glm::mat4 model{1.0f};
};

struct Billboard {
    glm::vec3 position{0.0f};
    float size = 1.0f;  // world-space diameter
    glm::vec4 color{1.0f};
    bool additive = false;  // true: light adds up (sparks); false: alpha blended (dust, confetti)
};

// Text in the world: laid out in the model's XY plane, centred on its origin, reading along +X
// with +Y up, front side towards +Z. Drawn double-sided, depth-tested.
struct WorldText {
    std::string_view text;  // UTF-8, '\n' starts a new line
    glm::mat4 model{1.0f};
    float size = 1.0f;  // em size in model units
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outline = 0.0f;  // outline width as a fraction of the size (0..0.16)
};

// Screen-space rectangle in viewport pixels, origin top-left.
struct UiRect {
    glm::vec4 rect{0.0f};  // x, y, width, height
    glm::vec4 color{1.0f};
    float cornerRadius = 0.0f;  // pixels, clamped to half the shorter side
    float softness = 0.0f;      // edge blur in pixels (0: a crisp anti-aliased edge); for shadows
    int layer = 0;              // draw order: lower first; rects before texts of the same layer
};

// Screen-space text. `position` is the anchor in viewport pixels: the line's left end, centre
// or right end (align -1 / 0 / 1), vertically the middle of the capital letters.
struct UiText {
    std::string_view text;
    glm::vec2 position{0.0f};
    float size = 32.0f;  // em size in pixels
    glm::vec4 color{1.0f};
    int align = 0;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outline = 0.0f;  // fraction of the size (0..0.16)
    int layer = 0;
};

struct FrameDesc {
    CameraDesc camera;
    LightDesc light;
    SkyDesc sky;
    std::span<const MeshInstance> meshes;
    std::span<const Billboard> particles;
    std::span<const WorldText> labels;
    std::span<const UiRect> ui;
    std::span<const UiText> uiText;
    glm::vec3 letterboxColor{0.0f};  // the bars around the viewport
};

// The drawing area inside the framebuffer, in pixels, origin top-left.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct FrameStats {
    int drawCalls = 0;   // every draw call of the frame (sky, mesh groups, text, particles, UI)
    int meshDraws = 0;   // draw calls for meshes: one per (mesh, material) run
    int shadowDraws = 0; // draw calls of the shadow pass: one per run of opaque instances of one mesh
    int instances = 0;   // mesh instances drawn
    int triangles = 0;   // all triangles submitted
    int glyphs = 0;
    int particles = 0;
    int skipped = 0;     // mesh instances with an unknown mesh or material id
};

}  // namespace Engine::Render
