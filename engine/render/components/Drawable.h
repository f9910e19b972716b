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

// The most a drawable adds to one frame's draw list: the render world keeps that much room in the
// lists for every drawable made (shown or not), so that no drawn frame grows them.
struct DrawRoom {
    std::size_t meshes = 0, particles = 0, labels = 0, ui = 0, uiText = 0;

    DrawRoom& operator+=(const DrawRoom& r) {
        meshes += r.meshes, particles += r.particles, labels += r.labels, ui += r.ui, uiText += r.uiText;
        return *this;
    }
    DrawRoom& operator-=(const DrawRoom& r) {
        meshes -= r.meshes, particles -= r.particles, labels -= r.labels, ui -= r.ui, uiText -= r.uiText;
        return *this;
    }
};

struct DrawContext {
    Render::DrawList& list;
    Render::Viewport viewport;  // framebuffer pixels the frame is drawn into (UI lays out in it)
    const Frustum& frustum;
};

class IDrawable {
public:
    virtual void Draw(DrawContext& context) = 0;
    // Asked when the drawable is counted (RenderWorld::Count, when its component is made).
    virtual DrawRoom Room() const = 0;
    // The world box of a drawable that keeps it while its transform stays (a renderer of a
    // primitive mesh); false for one the render world looks at every frame (labels, particles,
    // generated meshes).
    virtual bool StillBox(glm::vec3& /*min*/, glm::vec3& /*max*/) { return false; }

protected:
    ~IDrawable() = default;

private:
    friend class RenderWorld;
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t renderSlot_ = kNoSlot;  // place in the render world's list
    std::size_t stillSlot_ = kNoSlot;   // in its index of still drawables
    std::size_t movingSlot_ = kNoSlot;  // in its list of drawables it looks at every frame
    const Component* owner_ = nullptr;                       // the component that registered it
    DrawRoom counted_;         // its room in the render world's count
    bool isCounted_ = false;
};

// A drawable laid over the world in screen space (UI canvases), drawn in SortOrder.
class IScreenDrawable : public IDrawable {
public:
    virtual int SortOrder() const = 0;

protected:
    ~IScreenDrawable() = default;
};

}  // namespace Engine::Graphics
