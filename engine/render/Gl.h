#pragma once
// The GL of the platform (internal to the renderer): OpenGL 3.3 core through epoxy on the
// desktop, OpenGL ES 3.0 (WebGL 2) in the browser. The shaders are written once, in GLSL 3.30;
// kShaderHeader gives them the version line (and precision) of the platform's language.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Engine::Render::Gl {

#ifdef __EMSCRIPTEN__
inline constexpr const char* kApiName = "OpenGL ES";
inline constexpr int kRequiredVersion = 30;
inline constexpr const char* kShaderHeader = "#version 300 es\nprecision highp float;\n";
// The context's version as major * 10 + minor.
inline int ContextVersion() {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major * 10 + minor;
}
#else
inline constexpr const char* kApiName = "OpenGL";
inline constexpr int kRequiredVersion = 33;
inline constexpr const char* kShaderHeader = "#version 330 core\n";
inline int ContextVersion() { return epoxy_gl_version(); }
#endif

}  // namespace Engine::Render::Gl
