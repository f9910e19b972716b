#pragma once
// A linked GLSL program (internal to the renderer). GL names are plain unsigned integers here so
// the header stays free of GL includes.
#include <string>

namespace Engine::Render {

class GlProgram {
public:
    GlProgram() = default;
    // Throws std::runtime_error with the compiler or linker log, prefixed by `name`.
    GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    unsigned Id() const { return id_; }
    int Uniform(const char* name) const;  // -1 when the uniform is unused or absent

private:
    unsigned id_ = 0;
};

}  // namespace Engine::Render
