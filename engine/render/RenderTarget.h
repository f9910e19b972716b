#pragma once
// An offscreen framebuffer (RGBA8 colour + depth) for screenshots and windowless rendering.
// With samples > 1 it renders multisampled and resolves on Read().
#include <glm/vec2.hpp>

#include "engine/render/Image.h"

namespace Engine::Render {

class RenderTarget {
public:
    // Needs a current GL 3.3 context. `samples` is clamped to what the driver supports.
    // Throws std::runtime_error for a non-positive or too large size, or an incomplete framebuffer.
    explicit RenderTarget(glm::ivec2 size, int samples = 4);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    glm::ivec2 Size() const { return size_; }
    int Samples() const { return samples_; }

    void Bind() const;          // draw and read into this target
    static void BindDefault();  // back to the window's framebuffer

    // The whole target, rows top to bottom. Leaves the window framebuffer bound for reading.
    Image Read() const;

private:
    glm::ivec2 size_;
    int samples_ = 0;
    unsigned drawFbo_ = 0;     // multisampled (or the resolve target when samples_ == 0)
    unsigned resolveFbo_ = 0;
    unsigned colorRb_ = 0;
    unsigned depthRb_ = 0;
    unsigned resolveRb_ = 0;
};

}  // namespace Engine::Render
