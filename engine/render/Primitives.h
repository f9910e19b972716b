#pragma once
// Built-in primitive meshes, generated on the CPU (no GL needed).
// Every primitive is unit-sized and centred on the origin, Y up:
//   Box       1 x 1 x 1, flat faces
//   Sphere    diameter 1
//   Cylinder  diameter 1, height 1, flat caps
//   Capsule   diameter 0.5, total height 1 (two hemispheres joined by a 0.5 tall cylinder)
//   Plane     1 x 1 in XZ at y = 0, facing +Y
//   Quad      1 x 1 in XY at z = 0, facing +Z
//   Cone      base diameter 1, height 1, apex up, flat base; few sides, for low-poly scenery
// Triangles are counter-clockwise seen from outside; normals are unit length; UVs are filled.
#include <string_view>

#include "engine/render/MeshData.h"

namespace Engine::Render {

enum class Primitive { Box, Sphere, Cylinder, Capsule, Plane, Quad, Cone };
inline constexpr int kPrimitiveCount = 7;

std::string_view PrimitiveName(Primitive primitive);

MeshData MakePrimitive(Primitive primitive);
MeshData MakeBox();
MeshData MakeSphere(int segments = 32, int rings = 16);
MeshData MakeCylinder(int segments = 32);
MeshData MakeCapsule(int segments = 32, int capRings = 8);
MeshData MakePlane();
MeshData MakeQuad();
MeshData MakeCone(int segments = 10);

}  // namespace Engine::Render
