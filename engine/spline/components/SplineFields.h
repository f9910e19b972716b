#pragma once
// Serialized fields of spline types: control points as {"position": [x, y, z], "normal": [x, y, z],
// "size": 1} (normal and size optional) or simply [x, y, z]; mesh shapes by name ("Tube", "Ribbon").
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/io/Enum.h"
#include "engine/io/FieldCodec.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMesh.h"

namespace Engine::Splines {

SKEIN_ENUM_NAMES(SplineMeshShape, {SplineMeshShape::Tube, "Tube"}, {SplineMeshShape::Ribbon, "Ribbon"})

// The points of a spline component: the curve itself, serialized as its list of control points.
struct SplinePoints {
    Spline curve;
};

// Control points carried through `m` (positions as points, normals as directions); `out` keeps
// its storage.
void TransformPoints(std::span<const ControlPoint> in, const glm::mat4& m, std::vector<ControlPoint>& out);

}  // namespace Engine::Splines

namespace Engine {

template <>
struct FieldCodec<Splines::ControlPoint> {
    static void Read(const Json& j, Splines::ControlPoint& v, ReadContext& ctx);
    static Json Write(const Splines::ControlPoint& v, WriteContext& ctx);
};

template <>
struct FieldCodec<Splines::SplinePoints> {
    static void Read(const Json& j, Splines::SplinePoints& v, ReadContext& ctx);
    static Json Write(const Splines::SplinePoints& v, WriteContext& ctx);
};

}  // namespace Engine
