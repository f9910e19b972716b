#pragma once
// GLSL 3.30 sources of the renderer's programs.

namespace Engine::Render::Shaders {

extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace Engine::Render::Shaders
