/*
 * Flattens world-space boxes and points onto the ground by dropping y, so z becomes an Area's
 * second coordinate. The tree-wide areas fold their parts together with Union, starting from an
 * empty optional because a default Area would pull the world origin in. The seen area is built
 * from meshes, with the collider area as its fallback.
 */
#include "kit/sketch/SketchAreas.h"

#include <optional>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/components/Collider.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/TextLabel.h"

namespace Zelmaron::Sketch {

glm::vec2 Ground(const Engine::Transform& t) { return {t.Position().x, t.Position().z}; }

Area AreaOf(const Engine::Physics::Bounds& b) { return {{b.min.x, b.min.z}, {b.max.x, b.max.z}}; }

Area Union(const Area& a, const Area& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

Area ColliderArea(const Engine::GameObject& object) {
    const glm::vec2 at = Ground(object.GetTransform());
    std::optional<Area> area;
    for (Engine::Physics::Collider* c : object.GetAllInChildren<Engine::Physics::Collider>(true)) {
        area = area ? Union(*area, AreaOf(c->Bounds())) : AreaOf(c->Bounds());
    }
    return area.value_or(Area{at, at});
}

Area SeenArea(const Engine::GameObject& object) {
    std::optional<Area> area;
    for (const auto* filter : object.GetAllInChildren<Engine::Graphics::MeshFilter>(true)) {
        glm::vec3 lo, hi;
        filter->LocalBounds(lo, hi);
        const Engine::Transform& t = filter->GetTransform();
        // Any corner can become the outermost one once the object is turned, so all eight are
        // transformed. The bits of `corner` pick the sides: 5 is binary 101, giving hi.x, lo.y,
        // hi.z.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
            const glm::vec3 p = t.TransformPoint(local);
            const Area point{{p.x, p.z}, {p.x, p.z}};
            area = area ? Union(*area, point) : point;
        }
    }
    return area ? *area : ColliderArea(object);
}

std::string LabelOf(const Engine::GameObject& object) {
    const auto* label = object.GetInChildren<Engine::Graphics::TextLabel>(true);
    return label ? label->Text() : std::string();
}

}  // namespace Zelmaron::Sketch
