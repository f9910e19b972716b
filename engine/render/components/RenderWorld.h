#pragma once
// The drawables of a runtime: mesh renderers, labels, particles and UI canvases register here
// while they are enabled, with the cameras and lights. Collect() builds the frame seen by the
// main camera: world drawables outside its view are culled, screen drawables are drawn by sort
// order.
//
// A frame looks only at what may be in view and at what moves. At the first collect after a load
// the renderers that keep their world box while their transform stays are indexed by the box's
// depth (z), and their transforms watched; a frame visits the indexed ones whose depth meets the
// view's (the fog's reach limits it), and every other drawable: those that moved since (taken off
// the index at their first move), those enabled since, labels, particles, generated meshes.
#include <cstdint>
#include <vector>

#include "engine/core/System.h"
#include "engine/rx/Subscription.h"
#include "engine/render/DrawList.h"
#include "engine/render/components/Drawable.h"

namespace Engine {
class Transform;
}

namespace Engine::Graphics {

class Camera;
class Light;

// Which drawables a collect keeps: all of them, all but those of one object tree, or only that
// tree's world drawables (none when `subtree` is null), without screen drawables. Shots draw a
// frame again with the hero hidden or alone to see how much of it the frame shows.
struct DrawFilter {
    enum class Keep { All, AllBut, Only };
    Keep keep = Keep::All;
    const Transform* subtree = nullptr;
};

class RenderWorld final : public System {
public:
    static constexpr SystemSlot Slot = SystemSlot::Render;

    explicit RenderWorld(Runtime& runtime);

    // `owner`, the component drawing, places the drawable in its object tree for filters.
    void Add(IDrawable& drawable, const Component* owner = nullptr);
    void Remove(IDrawable& drawable);
    void AddScreen(IScreenDrawable& drawable);
    void RemoveScreen(IScreenDrawable& drawable);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddLight(Light& light);
    void RemoveLight(Light& light);
    // A drawable made (its component created, prepared ones too) and one destroyed: the room the
    // world keeps in a frame's lists.
    void Count(IDrawable& drawable);
    void Uncount(IDrawable& drawable);
    // A generated mesh is gone: the renderer may free its copy.
    void Release(int generatedId);

    // The first enabled main camera, in the order cameras were enabled; null if none.
    Camera* MainCamera() const;
    std::size_t DrawableCount() const { return drawables_.size(); }

    // Fills `out` with the frame drawn into `viewport`.
    void Collect(Render::Viewport viewport, Render::DrawList& out, const DrawFilter& filter = {});

private:
    // An indexed drawable: its box's depth when the index was made.
    struct Still {
        IDrawable* drawable;  // null once it moved or left
        float minZ, maxZ;
    };

    void ReadSky();
    void Index();
    void Watch(IDrawable& drawable, bool watched);
    void AddMoving(IDrawable& drawable);
    void Unindex(IDrawable& drawable);
    // The depth range the main camera can see (its view volume within the fog's reach).
    static bool ViewDepth(const glm::mat4& viewProjection, const glm::vec3& eye, float reach, float& minZ, float& maxZ);

    std::vector<IDrawable*> drawables_;
    std::vector<IScreenDrawable*> screen_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<int> released_;
    DrawRoom room_;
    std::size_t made_ = 0;        // drawables counted
    std::vector<Still> still_;    // by minZ
    std::vector<float> reach_;    // reach_[i]: the largest maxZ of still_[0..i]
    std::vector<IDrawable*> moving_;
    bool indexed_ = false;        // still_ and moving_ hold every registered drawable
    Rx::Subscription loads_;
    bool collected_ = false;  // releases are kept only once someone draws
    int skyScene_ = -2;
    Render::SkyDesc sky_;
    glm::vec3 letterbox_{0.0f};
};

}  // namespace Engine::Graphics
