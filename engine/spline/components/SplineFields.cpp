/*
 * Converts control points to and from JSON and carries them through a matrix. The codec for a
 * whole curve leaves the list to the vector codec, which handles single points, and gives the
 * result to the curve in one SetPoints call. Points are written in the object form even if they
 * were read from the short one.
 */
#include "engine/spline/components/SplineFields.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/io/FieldLimit.h"

namespace Engine::Splines {

void TransformPoints(std::span<const ControlPoint> in, const glm::mat4& m, std::vector<ControlPoint>& out) {
    out.resize(in.size());
    // The 3x3 part leaves out the translation, which must not bend a direction.
    const glm::mat3 directions(m);
    for (std::size_t i = 0; i < in.size(); ++i) {
        out[i].position = glm::vec3(m * glm::vec4(in[i].position, 1.0f));
        const glm::vec3 n = directions * in[i].normal;
        const float length = glm::length(n);
        // A normal that the matrix flattens to almost nothing cannot be normalized, so the
        // untransformed one is kept.
        out[i].normal = length > 1e-8f ? n / length : in[i].normal;
        out[i].size = in[i].size;
    }
}

}  // namespace Engine::Splines

namespace Engine {

void FieldCodec<Splines::ControlPoint>::Read(const Json& j, Splines::ControlPoint& v, ReadContext& ctx) {
    // Starts from the defaults, so a key left out does not keep what v held before.
    v = Splines::ControlPoint{};
    const Limit world(kWorldRange);
    if (j.is_array()) {
        FieldCodec<glm::vec3>::Read(j, v.position, ctx);
        world.Check(v.position);
        return;
    }
    if (!j.is_object()) throw FieldError{"expected a control point {\"position\": [x, y, z], ...} or [x, y, z]"};
    bool hasPosition = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        try {
            if (it.key() == "position") {
                FieldCodec<glm::vec3>::Read(it.value(), v.position, ctx);
                world.Check(v.position);
                hasPosition = true;
            } else if (it.key() == "normal") {
                FieldCodec<glm::vec3>::Read(it.value(), v.normal, ctx);
            } else if (it.key() == "size") {
                FieldCodec<float>::Read(it.value(), v.size, ctx);
            } else {
                throw FieldError{"unknown key (position, normal, size)"};
            }
        } catch (FieldError& e) {
            // Adds the key to the error on its way out, so the message can tell which value was
            // wrong.
            e.Within(it.key());
            throw;
        }
    }
    if (!hasPosition) throw FieldError{"a control point needs a position"};
}

Json FieldCodec<Splines::ControlPoint>::Write(const Splines::ControlPoint& v, WriteContext& ctx) {
    return Json{{"position", FieldCodec<glm::vec3>::Write(v.position, ctx)},
                {"normal", FieldCodec<glm::vec3>::Write(v.normal, ctx)},
                {"size", v.size}};
}

void FieldCodec<Splines::SplinePoints>::Read(const Json& j, Splines::SplinePoints& v, ReadContext& ctx) {
    // Read into a local list first: if a point is malformed, the exception leaves the curve as it
    // was.
    std::vector<Splines::ControlPoint> points;
    FieldCodec<std::vector<Splines::ControlPoint>>::Read(j, points, ctx);
    v.curve.SetPoints(points);
}

Json FieldCodec<Splines::SplinePoints>::Write(const Splines::SplinePoints& v, WriteContext& ctx) {
    return FieldCodec<std::vector<Splines::ControlPoint>>::Write(v.curve.Points(), ctx);
}

}  // namespace Engine
