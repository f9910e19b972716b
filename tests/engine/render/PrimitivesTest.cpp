/*
 * Checks the built-in meshes against a table of expected counts and bounds. One test compares
 * sizes and extents, and another walks the same table to check normals and triangle winding. The
 * last test passes tessellation arguments below the usable minimum. A primitive added to the table
 * is covered by both table tests.
 */
#include "engine/render/Primitives.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/render/MeshCheck.h"

namespace Engine::Render {
namespace {

struct PrimitiveCase {
    Primitive primitive;
    std::size_t vertices;
    std::size_t triangles;
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
};

// Default tessellations: sphere 32x16, cylinder 32, capsule 32 with 8 rings per cap, cone 10.
const PrimitiveCase kCases[] = {
    {Primitive::Box, 24, 12, glm::vec3(-0.5f), glm::vec3(0.5f)},
    {Primitive::Sphere, 17 * 33, 32 * (2 * 16 - 2), glm::vec3(-0.5f), glm::vec3(0.5f)},
    {Primitive::Cylinder, 2 * 33 + 2 * 34, 4 * 32, glm::vec3(-0.5f), glm::vec3(0.5f)},
    {Primitive::Capsule, 18 * 33, 32 * (2 * 17 - 2), {-0.25f, -0.5f, -0.25f}, {0.25f, 0.5f, 0.25f}},
    {Primitive::Plane, 4, 2, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}},
    {Primitive::Quad, 4, 2, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
    // 10 sides: no vertex at +-x.
    {Primitive::Cone, 2 * 11 + 12, 2 * 10, {-0.475528f, -0.5f, -0.5f}, {0.475528f, 0.5f, 0.5f}},
};

TEST(RenderPrimitives, CountsBoundsAndValidity) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(PrimitiveName(c.primitive)));
        const MeshData mesh = MakePrimitive(c.primitive);
        EXPECT_EQ(CheckMeshData(mesh), "");
        EXPECT_EQ(mesh.VertexCount(), c.vertices);
        EXPECT_EQ(mesh.TriangleCount(), c.triangles);
        EXPECT_EQ(mesh.uvs.size(), mesh.positions.size());
        // Starts inverted, so the first vertex replaces both bounds; a mesh without vertices would
        // fail the comparison below.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const glm::vec3& p : mesh.positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(lo[a], c.boundsMin[a], 1e-5f) << "axis " << a;
            EXPECT_NEAR(hi[a], c.boundsMax[a], 1e-5f) << "axis " << a;
        }
    }
}

TEST(RenderPrimitives, NormalsAreUnitAndTrianglesFaceOutwards) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(PrimitiveName(c.primitive)));
        const MeshData mesh = MakePrimitive(c.primitive);
        for (const glm::vec3& n : mesh.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const glm::vec3 a = mesh.positions[mesh.indices[t]];
            const glm::vec3 b = mesh.positions[mesh.indices[t + 1]];
            const glm::vec3 d = mesh.positions[mesh.indices[t + 2]];
            // The length of this cross product is twice the triangle's area, and its direction
            // follows the winding order.
            const glm::vec3 face = glm::cross(b - a, d - a);
            ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << t / 3;
            // The normals at the corners of a curved surface lean away from the face, so their sum
            // is used as its outward direction. It is not normalised because just the sign of the
            // dot product matters.
            const glm::vec3 n = mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] + mesh.normals[mesh.indices[t + 2]];
            // Counter-clockwise seen from outside: the winding normal agrees with the vertex normals.
            ASSERT_GT(glm::dot(face, n), 0.0f) << "triangle " << t / 3 << " is wound inwards";
        }
    }
}

TEST(RenderPrimitives, TessellationIsClampedToUsableMinimum) {
    // The smallest sphere has 3 segments and 2 rings, which makes 3 * (2 * 2 - 2) = 6 triangles.
    // Equal counts show that 0, 0 was raised to that.
    EXPECT_EQ(MakeSphere(0, 0).TriangleCount(), MakeSphere(3, 2).TriangleCount());
    EXPECT_EQ(MakeCylinder(-4).TriangleCount(), MakeCylinder(3).TriangleCount());
    EXPECT_EQ(CheckMeshData(MakeCapsule(1, 0)), "");
}

}  // namespace
}  // namespace Engine::Render
