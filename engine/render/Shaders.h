#pragma once
// GLSL 3.30 sources of the renderer's programs, without their version line (Gl::kShaderHeader
// gives the platform's), in the subset that GLSL ES 3.00 shares.

namespace Engine::Render::Shaders {

extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace Engine::Render::Shaders
