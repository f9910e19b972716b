#include "engine/render/Shaders.h"

namespace Engine::Render::Shaders {

// Full-viewport triangle from gl_VertexID; the colour follows the view direction's elevation, from
// the horizon (the fog's colour, wherever the camera looks) to the top edge of the view
// (uTopElevation), with a little dither so the 8-bit output does not band. uForward, uRight and
// uUp span the view: forward + x * right + y * up.
const char* const kSkyVertex = R"(uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
out vec3 vDirection;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vDirection = uForward + p.x * uRight + p.y * uUp;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kSkyFragment = R"(in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uBottom;
uniform float uTopElevation;
out vec4 oColor;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
    float elevation = normalize(vDirection).y;
    float t = smoothstep(0.0, 1.0, clamp(elevation / uTopElevation, 0.0, 1.0));
    vec3 c = mix(uBottom, uTop, t);
    c += (Hash(gl_FragCoord.xy) - 0.5) / 255.0;
    oColor = vec4(c, 1.0);
}
)";

// Instanced meshes: the model matrix comes per instance (attributes 2..5).
const char* const kMeshVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
out vec3 vNormal;
out vec3 vWorld;
out vec3 vLocal;
out vec4 vShadow;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // For model = rotation * axis scale, the inverse transpose is model * scale^-2: exact for
    // TRS matrices and far cheaper per vertex than a matrix inverse.
    mat3 m = mat3(aModel);
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(scale2, vec3(1e-12)));
    vLocal = aPosition * sqrt(scale2);
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProj * world;
}
)";

// Wrapped lambert with a slight up/down ambient tint and a soft rim: friendly, flat colours.
// Shadows: 5 filtered taps of the sun's depth map on a disc turned per pixel, faded out at its
// border.
const char* const kMeshFragment = R"(in vec3 vNormal;
in vec3 vWorld;
in vec3 vLocal;
in vec4 vShadow;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uWrap;
uniform float uRim;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform int uPattern;
uniform vec3 uPatternColor;
uniform float uPatternScale;
uniform highp sampler2DShadow uShadowMap;
uniform vec3 uShadow;  // strength, filter radius in map units, bias
out vec4 oColor;

float PatternMix(vec3 n) {
    if (uPattern == 1) {
        if (n.y < 0.5) return 0.0;
        vec2 p = vec2(vLocal.x, vWorld.z) / uPatternScale;
        vec2 w = max(fwidth(p), vec2(1e-4));
        vec2 f = abs(fract(p) - 0.5);
        float checker = abs(mod(floor(p.x) + floor(p.y), 2.0));
        float grout = 1.0 - clamp((min(0.5 - f.x, 0.5 - f.y) - 0.03) / max(w.x, w.y), 0.0, 1.0);
        return max(checker * 0.55, grout);
    }
    if (uPattern == 2) {
        float x = (vLocal.x + vLocal.y + vLocal.z) / uPatternScale;
        float w = max(fwidth(x), 1e-4);
        float d = abs(fract(x) - 0.5) - 0.25;
        return clamp(0.5 - d / w, 0.0, 1.0);
    }
    return 0.0;
}

float Lit() {
    if (uShadow.x <= 0.0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    vec2 border = min(p.xy, 1.0 - p.xy);
    float inside = clamp(min(border.x, border.y) * 12.0, 0.0, 1.0);
    if (inside <= 0.0 || p.z >= 1.0) return 1.0;
    float angle = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) * 6.2831853;
    mat2 turn = mat2(cos(angle), sin(angle), -sin(angle), cos(angle));
    const vec2 taps[5] = vec2[5](vec2(0.0, 0.0), vec2(0.9, 0.25), vec2(-0.25, 0.9), vec2(-0.9, -0.25),
                                  vec2(0.25, -0.9));
    float sum = 0.0;
    for (int i = 0; i < 5; ++i) {
        sum += texture(uShadowMap, vec3(p.xy + turn * taps[i] * uShadow.y, p.z - uShadow.z));
    }
    return mix(1.0, sum / 5.0, inside);
}

void main() {
    vec3 c = uColor.rgb;
    vec3 toCamera = normalize(uCameraPos - vWorld);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    if (uPattern != 0) c = mix(c, uPatternColor, PatternMix(n));
    if (uLit != 0) {
        float diffuse = clamp((dot(n, uToLight) + uWrap) / (1.0 + uWrap), 0.0, 1.0);
        float shade = uShadow.x * (1.0 - Lit());
        vec3 ambient = uAmbient * (0.92 + 0.16 * n.y) * (1.0 - 0.3 * shade);
        float rim = pow(1.0 - clamp(dot(n, toCamera), 0.0, 1.0), 3.0) * uRim;
        diffuse *= 1.0 - shade;
        c = c * (ambient + uLightColor * diffuse) + vec3(rim) * (0.5 + 0.5 * diffuse);
    }
    c += uEmission;
    if (uFog.y > uFog.x) {
        float f = clamp((distance(vWorld, uCameraPos) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
        c = mix(c, uFogColor, f * f);
    }
    oColor = vec4(c, uColor.a);
}
)";

// Depth only, from the sun: the shadow map.
const char* const kShadowVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (aModel * vec4(aPosition, 1.0)); }
)";

const char* const kShadowFragment = R"(void main() {}
)";

// Camera-facing quads; the sprite is a soft round spot computed here (no texture).
const char* const kParticleVertex = R"(layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vLocal;
out vec4 vColor;
void main() {
    vec3 world = aCentreSize.xyz + (aCorner.x * uRight + aCorner.y * uUp) * aCentreSize.w;
    vLocal = aCorner * 2.0;
    vColor = aColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(in vec2 vLocal;
in vec4 vColor;
out vec4 oColor;
void main() {
    float r2 = dot(vLocal, vLocal);
    if (r2 >= 1.0) discard;
    float a = (1.0 - r2);
    a = a * a * (0.35 + 0.65 * smoothstep(1.0, 0.55, sqrt(r2))) * vColor.a;
    oColor = vec4(vColor.rgb * a, a);  // premultiplied: the blend mode picks alpha or additive
}
)";

// World text, UI text and UI rectangles share one program; output is premultiplied alpha.
//   glyph: uv = atlas coordinates, params = (0, outline threshold offset, -, -)
//   rect:  uv = position from the rect centre in pixels, params = (1, half width, half height,
//          corner radius), outline.x = edge softness in pixels
const char* const kOverlayVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec4 aParams;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec4 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vParams = aParams;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

const char* const kOverlayFragment = R"(in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec4 vParams;
uniform sampler2D uAtlas;
out vec4 oColor;
void main() {
    if (vParams.x > 0.5) {
        vec2 halfSize = vParams.yz;
        float r = vParams.w;
        vec2 q = abs(vUv) - (halfSize - vec2(r));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        float soft = max(vOutline.x, 1.0);
        float a = clamp(0.5 - d / soft, 0.0, 1.0) * vColor.a;
        oColor = vec4(vColor.rgb * a, a);
        return;
    }
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.7, 0.004);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float outline = vParams.y;
    vec3 rgb = vColor.rgb;
    float a = fill * vColor.a;
    if (outline > 0.0) {
        float edge = 0.5 - outline;
        float shape = smoothstep(edge - w, edge + w, d);
        rgb = mix(vOutline.rgb, vColor.rgb, fill);
        a = shape * mix(vOutline.a, vColor.a, fill);
    }
    oColor = vec4(rgb * a, a);
}
)";

}  // namespace Engine::Render::Shaders
