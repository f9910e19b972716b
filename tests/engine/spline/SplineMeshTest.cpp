/*
 * Builds tube and ribbon meshes from splines and checks their size, winding, storage and rebuild
 * rules. A builder holds the shape and the clip range, while the caller owns the MeshData it
 * fills, so passing the same mesh again lets its storage be reused. Rebuild is called directly
 * where the result matters, and RebuildIfDirty where the test is about noticing a changed clip or
 * spline.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/spline/SplineMesh.h"
#include "tests/support/AllocationCounter.h"

using namespace Engine::Splines;
using Engine::Render::MeshData;

namespace {

Spline Arc() {
    const ControlPoint points[] = {
        {{0, 0, 0}, {0, 1, 0}, 1}, {{2, 0, 3}, {0, 1, 0}, 1}, {{5, 0, 4}, {0, 1, 0}, 1}, {{8, 0, 2}, {0, 1, 0}, 1}};
    return Spline(points);
}

// Every triangle's front face agrees with the vertex normals.
void ExpectOutwardWinding(const MeshData& mesh) {
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const auto a = mesh.indices[3 * t], b = mesh.indices[3 * t + 1], c = mesh.indices[3 * t + 2];
        const glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        // Only the sign counts, so the three normals are summed, not averaged. A triangle without
        // area gives 0 and fails too.
        ASSERT_GT(glm::dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]), 0.0f) << "triangle " << t;
    }
}

}  // namespace

TEST(SplineMesh, VertexCountFollowsTheClipRange) {
    const Spline spline = Arc();
    // There is one ring more than segments in the clip: 0.25 to 1 covers 24 of 32, so 25 rings. A
    // clip within one segment still has two rings, limits outside 0 to 1 are clamped, and an empty
    // or reversed clip gives no vertices.
    struct Case {
        SplineMeshShape shape;
        float from, to;
        std::size_t vertices;
    };
    // 32 segments over the whole spline; tubes of 8 sides have 9 vertices per ring, ribbons 4.
    const Case cases[] = {
        {SplineMeshShape::Tube, 0.0f, 1.0f, 33 * 9},   {SplineMeshShape::Tube, 0.0f, 0.5f, 17 * 9},
        {SplineMeshShape::Tube, 0.3f, 0.31f, 2 * 9},   {SplineMeshShape::Tube, -2.0f, 7.0f, 33 * 9},
        {SplineMeshShape::Tube, 0.5f, 0.5f, 0},        {SplineMeshShape::Tube, 0.8f, 0.2f, 0},
        {SplineMeshShape::Ribbon, 0.25f, 1.0f, 25 * 4},
    };
    // Shared by the cases, so a Rebuild must also replace a larger earlier result, down to nothing
    // for the empty clips.
    MeshData mesh;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to);
        SplineMesh builder({c.shape, 8, 0.5f, 32, 1.0f});
        builder.SetClipFrom(c.from);
        builder.SetClipTo(c.to);
        builder.Rebuild(spline, mesh);
        EXPECT_EQ(mesh.VertexCount(), c.vertices);
        EXPECT_EQ(builder.VertexCount(), c.vertices);
        EXPECT_EQ(mesh.normals.size(), c.vertices);
        // Checked first, as the winding check uses the indices to read positions and normals.
        for (auto index : mesh.indices) ASSERT_LT(index, mesh.VertexCount());
        if (c.vertices > 0) {
            ExpectOutwardWinding(mesh);
            const float start = std::clamp(c.from, 0.0f, 1.0f);
            EXPECT_NEAR(mesh.uvs.front().y, start * spline.Length(), 1e-3f);
        }
    }
}

TEST(SplineMesh, AGrowingClipReusesTheMeshStorage) {
    const Spline spline = Arc();
    MeshData mesh;
    SplineMesh builder({SplineMeshShape::Tube, 8, 0.5f, 32, 1.0f});
    // This short first build has to leave room for the whole spline, since the growing clips after
    // it may not allocate.
    builder.SetClipTo(0.05f);
    builder.Rebuild(spline, mesh);
    const TestSupport::AllocationCounter allocations;
    for (int step = 2; step <= 20; ++step) {
        builder.SetClipTo(static_cast<float>(step) / 20.0f);
        builder.Rebuild(spline, mesh);
    }
    EXPECT_EQ(mesh.VertexCount(), 33u * 9u);
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST(SplineMesh, MinimumScaleWidensTheCrossSection) {
    ControlPoint points[] = {{{0, 0, 0}, {0, 1, 0}, 0.1f}, {{0, 0, 4}, {0, 1, 0}, 0.1f}};
    const Spline spline(points);
    SplineMesh builder({SplineMeshShape::Tube, 4, 0.5f, 4, 1.0f});
    // The minimum wins over the smaller point scale 0.1 on each axis: 0.5 * 2.0 = 1.0 across and
    // 0.5 * 0.5 = 0.25 along the normal, where 0.1 would give 0.05.
    builder.SetMinScale(0, {2.0f, 0.5f, 1.0f});  // thickness across, width along the normal
    MeshData mesh;
    builder.Rebuild(spline, mesh);
    // Ring 0 at angles 0, 90, 180, 270 degrees: across (x) radius 1, along the normal 0.25.
    EXPECT_NEAR(std::abs(mesh.positions[0].x), 1.0f, 1e-4f);
    EXPECT_NEAR(std::abs(mesh.positions[1].y), 0.25f, 1e-4f);
    EXPECT_THROW(builder.SetMinScale(1, glm::vec3(1.0f)), std::out_of_range);
}

TEST(SplineMesh, RebuildsOnlyWhenClipOrSplineChanges) {
    Spline spline = Arc();
    SplineMesh builder;
    MeshData mesh;
    EXPECT_TRUE(builder.RebuildIfDirty(spline, mesh));
    EXPECT_FALSE(builder.RebuildIfDirty(spline, mesh));
    const auto* storage = mesh.positions.data();
    builder.SetClipTo(1.0f);  // unchanged value
    EXPECT_FALSE(builder.IsDirty(spline));
    builder.SetClipTo(0.4f);
    EXPECT_TRUE(builder.RebuildIfDirty(spline, mesh));
    EXPECT_EQ(mesh.positions.data(), storage);  // a smaller mesh reuses the storage
    // The builder isn't told of this edit; it has to notice it from the spline passed in.
    spline.SetPoint(0, {{-1, 0, 0}, {0, 1, 0}, 1});
    EXPECT_TRUE(builder.IsDirty(spline));
    builder.RebuildIfDirty(spline, mesh);
    builder.MarkDirty();
    EXPECT_TRUE(builder.IsDirty(spline));
}
