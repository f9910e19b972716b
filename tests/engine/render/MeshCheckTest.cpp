/*
 * Damages a valid quad in one field at a time and checks that CheckMeshData names that field;
 * valid meshes must give an empty message.
 */
#include "engine/render/MeshCheck.h"

#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "engine/render/Primitives.h"

namespace Engine::Render {
namespace {

TEST(RenderMeshCheck, NamesTheBadField) {
    struct Case {
        const char* expectedPrefix;
        std::function<void(MeshData&)> damage;
    };
    const Case cases[] = {
        {"MeshData.normals: 3 normals for 4 positions", [](MeshData& m) { m.normals.pop_back(); }},
        {"MeshData.uvs: 1 uvs", [](MeshData& m) { m.uvs.resize(1); }},
        {"MeshData.indices: 7 indices", [](MeshData& m) { m.indices.push_back(0); }},
        {"MeshData.indices[2]: index 4 is out of range (4 vertices)", [](MeshData& m) { m.indices[2] = 4; }},
        {"MeshData.positions[1]: not a finite", [](MeshData& m) { m.positions[1].y = std::nanf(""); }},
        {"MeshData.normals[3]: not a finite",
         [](MeshData& m) { m.normals[3].x = std::numeric_limits<float>::infinity(); }},
    };
    for (const auto& c : cases) {
        // A fresh quad for each case, so that damage does not add up and hide which field was
        // reported.
        MeshData mesh = MakeQuad();
        c.damage(mesh);
        // Searching backwards from position 0 can match just at the start, so this is a prefix
        // test and the rest of the message is free to change.
        EXPECT_EQ(CheckMeshData(mesh).rfind(c.expectedPrefix, 0), 0u) << CheckMeshData(mesh);
    }
}

TEST(RenderMeshCheck, AcceptsEmptyAndUvLessMeshes) {
    EXPECT_EQ(CheckMeshData(MeshData{}), "");
    MeshData mesh = MakeQuad();
    // UVs may be missing altogether, whereas a partial set, such as one for four positions, is an
    // error.
    mesh.uvs.clear();
    EXPECT_EQ(CheckMeshData(mesh), "");
}

}  // namespace
}  // namespace Engine::Render
