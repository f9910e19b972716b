#pragma once
// What a component that draws implements: while it is enabled it is registered with the runtime's
// RenderWorld, which asks it once per drawn frame to add what it shows to the frame's DrawList.
#include <cstddef>

#include <glm/vec3.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/RenderTypes.h"

namespace Engine {
class Component;
}

namespace Engine::Graphics {

class RenderWorld;

// The main camera's view volume, for culling.
class Frustum {
public:
    Frustum() = default;  // sees everything
    explicit Frustum(const glm::mat4& viewProjection);
    // False only when the world-space box is certainly out of view.
    bool Sees(const glm::vec3& min, const glm::vec3& max) const;
    // Sees nothing wholly further than `distance` from `eye` (where the fog has hidden everything).
    void LimitDistance(const glm::vec3& eye, float distance);

private:
    glm::vec4 planes_[6]{};
    glm::vec3 eye_{0.0f};
    float reach2_ = -1.0f;  // the squared distance limit; negative: none
    bool all_ = true;
};

struct DrawContext {
    Render::DrawList& list;
    Render::Viewport viewport;  // framebuffer pixels the frame is drawn into (UI lays out in it)
    const Frustum& frustum;
};

class IDrawable {
public:
    virtual void Draw(DrawContext& context) = 0;

protected:
    ~IDrawable() = default;

private:
    friend class RenderWorld;
    std::size_t renderSlot_ = static_cast<std::size_t>(-1);  // place in the render world's list
    const Component* owner_ = nullptr;                       // the component that registered it
};

// A drawable laid over the world in screen space (UI canvases), drawn in SortOrder.
class IScreenDrawable : public IDrawable {
public:
    virtual int SortOrder() const = 0;

protected:
    ~IScreenDrawable() = default;
};

}  // namespace Engine::Graphics
