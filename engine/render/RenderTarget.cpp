/*
 * Creates an offscreen framebuffer, lets callers draw into it and copies the result back to the
 * CPU. Drawing goes to drawFbo_ and reading comes from resolveFbo_; without multisampling both
 * hold the same name. With it, Read first blits the samples into the resolve buffer. Every call
 * needs the GL context current, including the destructor.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Gl.h"

namespace Engine::Render {
namespace {

void CheckComplete(const char* which) {
    // Tests whichever framebuffer is bound, so it must run right after the attachments are made.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        throw std::runtime_error(std::string("render target: ") + which + " framebuffer is incomplete (status 0x" +
                                 std::to_string(status) + ")");
    }
}

}  // namespace

RenderTarget::RenderTarget(glm::ivec2 size, int samples) : size_(size) {
    GLint maxSize = 0, maxSamples = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (size.x <= 0 || size.y <= 0 || size.x > maxSize || size.y > maxSize) {
        throw std::runtime_error("render target: size " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                                 " is outside 1.." + std::to_string(maxSize));
    }
    // A request of 16 where the driver allows 8 gives 8, while 1 or less gives 0, meaning no
    // multisampling.
    samples_ = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
    // A driver limit below 2 also ends up as the plain path.
    if (samples_ < 2) samples_ = 0;

    glGenFramebuffers(1, &resolveFbo_);
    glGenRenderbuffers(1, &resolveRb_);
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveRb_);
    if (samples_ == 0) {
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
        CheckComplete("colour");
        // Sharing the name is how the destructor and Read recognise a target without
        // multisampling.
        drawFbo_ = resolveFbo_;
    } else {
        // The resolve framebuffer has colour only, because depth is never copied out of the
        // multisampled one.
        CheckComplete("resolve");
        glGenFramebuffers(1, &drawFbo_);
        glGenRenderbuffers(1, &colorRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
        // Colour and depth must use the same sample count, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
        CheckComplete("multisampled");
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderTarget::~RenderTarget() {
    // A shared name is deleted once, through resolveFbo_.
    if (drawFbo_ != resolveFbo_) glDeleteFramebuffers(1, &drawFbo_);
    glDeleteFramebuffers(1, &resolveFbo_);
    // colorRb_ stays 0 without multisampling, and GL ignores zero names here.
    const GLuint buffers[3] = {colorRb_, depthRb_, resolveRb_};
    glDeleteRenderbuffers(3, buffers);
}

// Only the binding changes; the GL viewport is left for the caller to set.
void RenderTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_); }

void RenderTarget::BindDefault() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

Image RenderTarget::Read() const {
    if (drawFbo_ != resolveFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        // Resolving samples requires source and destination rectangles of equal size.
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    Image image;
    image.width = size_.x;
    image.height = size_.y;
    image.rgba.resize(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) * 4);
    // Rows are packed without padding, matching the buffer size above. The setting stays in the
    // context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const std::size_t row = static_cast<std::size_t>(size_.x) * 4;
    std::vector<std::uint8_t> tmp(row);
    // GL returns the bottom row first, so rows are swapped end for end. With height 5, rows 0 and
    // 4 then 1 and 3 trade places, and row 2 stays.
    for (int y = 0; y < size_.y / 2; ++y) {
        std::uint8_t* a = image.rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = image.rgba.data() + static_cast<std::size_t>(size_.y - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return image;
}

}  // namespace Engine::Render
