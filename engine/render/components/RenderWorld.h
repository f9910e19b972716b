#pragma once
// The drawables of a runtime: mesh renderers, labels, particles and UI canvases register here
// while they are enabled, with the cameras and lights. Collect() builds the frame seen by the
// main camera: world drawables outside its view are culled, screen drawables are drawn by sort
// order. Drawing costs in proportion to what is registered, never to the rest of the scene.
#include <cstdint>
#include <vector>

#include "engine/core/System.h"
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

    explicit RenderWorld(Runtime& runtime) : System(runtime) {}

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
    void ReadSky();

    std::vector<IDrawable*> drawables_;
    std::vector<IScreenDrawable*> screen_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<int> released_;
    DrawRoom room_;
    bool collected_ = false;  // releases are kept only once someone draws
    int skyScene_ = -2;
    Render::SkyDesc sky_;
    glm::vec3 letterbox_{0.0f};
};

}  // namespace Engine::Graphics
