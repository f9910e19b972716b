/*
 * Measures how much of a named object a drawn picture shows, and turns the result into one line of
 * JSON. MeasureSight finds the object and the main camera, projects the object's mesh bounds
 * through ScreenBox, then redraws the scene three times with different filters and compares the
 * pictures pixel by pixel. The redraws reuse the caller's target, so the frame to be judged must
 * be read from it beforehand. The runtime must not be stepped in between, or movement would count
 * as a difference.
 */
#include "engine/host/window/ObjectSight.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"

namespace Engine {

namespace {

// A pixel is the object's when drawing it alone changes the pixel by more than this in some
// channel (a faint spark is not), and shows it when hiding it changes the frame as much (a hero
// behind glass that lets a tenth of it through is not seen).
constexpr int kSeenDifference = 16;

// The largest difference of the pixel's red, green and blue in the two images.
int Difference(const Render::Image& a, const Render::Image& b, std::size_t pixel) {
    // Four bytes per pixel; the fourth, alpha, is left out of the comparison. Colours (10, 200,
    // 30) and (12, 180, 30) give 20.
    const std::size_t i = pixel * 4;
    int most = 0;
    for (std::size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(int{a.rgba[i + c]} - int{b.rgba[i + c]}));
    return most;
}

// Projects the eight corners of each drawable mesh's local bounds and keeps the extremes. The box
// encloses bounds, not triangles, so it can be larger than the silhouette, and it is not clipped
// to the viewport.
std::optional<glm::vec4> ScreenBox(GameObject& object, const Graphics::Camera& camera, Ui::PixelRect viewport,
                                   glm::ivec2 pictureSize) {
    const Render::Viewport v{viewport.x, viewport.y, viewport.width, viewport.height};
    const glm::mat4 viewProjection = camera.ViewProjection(v);
    // Starts inverted, so the first corner replaces both ends.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    bool any = false;
    for (const Graphics::MeshRenderer* renderer : object.GetAllInChildren<Graphics::MeshRenderer>()) {
        const Graphics::MeshFilter* filter = renderer->Get<Graphics::MeshFilter>();
        Render::MeshSource source;
        if (!renderer->IsActiveAndEnabled() || !filter || !filter->Source(source)) continue;
        glm::vec3 min, max;
        filter->LocalBounds(min, max);
        const glm::mat4 model = renderer->GetTransform().LocalToWorld();
        for (int corner = 0; corner < 8; ++corner) {
            // Bits 0, 1 and 2 of the corner pick max over min for x, y and z: corner 5 (binary
            // 101) is max.x, min.y, max.z.
            const glm::vec3 local(corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z);
            const glm::vec4 clip = viewProjection * model * glm::vec4(local, 1.0f);
            // Dividing by a w that is zero or negative would throw the point to infinity or mirror
            // it, so one such corner gives up the whole box.
            if (clip.w <= 1e-4f) return std::nullopt;
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            // Viewports are symmetric in the picture, so counting y from the top or the bottom agrees.
            const glm::vec2 px(static_cast<float>(viewport.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(viewport.width),
                               static_cast<float>(pictureSize.y - viewport.y) -
                                   (ndc.y * 0.5f + 0.5f) * static_cast<float>(viewport.height));
            lo = glm::min(lo, px);
            hi = glm::max(hi, px);
            any = true;
        }
    }
    if (!any) return std::nullopt;
    return glm::vec4(lo, hi);
}

}  // namespace

std::string ObjectSight::Json(int frame, glm::ivec2 pictureSize) const {
    nlohmann::json line = {{"frame", frame}, {"size", {pictureSize.x, pictureSize.y}}, {"object", name}, {"found", found},
                           {"box", nullptr}, {"pixels", pixels}, {"visible", visible}};
    // Without a box the key stays, as null.
    if (box) line["box"] = {box->x, box->y, box->z, box->w};
    // Indent -1 keeps the record on one line; the replace handler stops a name with invalid UTF-8
    // from throwing.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

ObjectSight MeasureSight(Runtime& runtime, std::string_view name, SceneView& scene, const Render::RenderTarget& target,
                         Ui::PixelRect viewport, const Render::Image& frame) {
    ObjectSight sight;
    sight.name = std::string(name);
    GameObject* object = runtime.Find(name);
    const Graphics::Camera* camera = Graphics::Camera::Main(runtime);
    // A missing main camera is reported like a missing object: found stays false and both counts
    // stay 0.
    if (!object || !camera) return sight;
    sight.found = true;
    sight.box = ScreenBox(*object, *camera, viewport, target.Size());

    const Transform* tree = &object->GetTransform();
    auto draw = [&](Graphics::DrawFilter::Keep keep, const Transform* subtree) {
        target.Bind();
        scene.Draw(runtime, viewport, target.Size(), {keep, subtree});
        return target.Read();
    };
    const Render::Image hidden = draw(Graphics::DrawFilter::Keep::AllBut, tree);
    const Render::Image alone = draw(Graphics::DrawFilter::Keep::Only, tree);
    const Render::Image sky = draw(Graphics::DrawFilter::Keep::Only, nullptr);
    const std::size_t count = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
    for (std::size_t p = 0; p < count; ++p) {
        // Comparing with the sky alone finds the silhouette whatever the background colour: a
        // difference of 16 is still background, 17 is the object.
        if (Difference(alone, sky, p) <= kSeenDifference) continue;
        ++sight.pixels;
        // Tested within the silhouette only, so visible never exceeds pixels; a shadow or
        // reflection outside it is not counted.
        if (Difference(frame, hidden, p) > kSeenDifference) ++sight.visible;
    }
    return sight;
}

}  // namespace Engine
