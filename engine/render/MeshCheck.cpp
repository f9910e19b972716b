/*
 * Checks mesh arrays against each other and returns a message for the first problem found. Array
 * sizes are compared before any element is read, because the later loops rely on them.
 */
#include "engine/render/MeshCheck.h"

#include <cmath>

namespace Engine::Render {
namespace {

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

std::string CheckMeshData(const MeshData& mesh) {
    const std::size_t n = mesh.positions.size();
    if (mesh.normals.size() != n) {
        return "MeshData.normals: " + std::to_string(mesh.normals.size()) + " normals for " + std::to_string(n) +
               " positions";
    }
    if (!mesh.uvs.empty() && mesh.uvs.size() != n) {
        return "MeshData.uvs: " + std::to_string(mesh.uvs.size()) + " uvs for " + std::to_string(n) + " positions";
    }
    if (mesh.indices.size() % 3 != 0) {
        return "MeshData.indices: " + std::to_string(mesh.indices.size()) + " indices is not a whole number of triangles";
    }
    // Valid indices run from 0 to n - 1: with 9 vertices, 8 passes and 9 is reported. Any index
    // fails when there are no positions.
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
        if (mesh.indices[i] >= n) {
            return "MeshData.indices[" + std::to_string(i) + "]: index " + std::to_string(mesh.indices[i]) +
                   " is out of range (" + std::to_string(n) + " vertices)";
        }
    }
    // One loop can index both arrays because their sizes were found equal above.
    for (std::size_t i = 0; i < n; ++i) {
        if (!Finite(mesh.positions[i])) return "MeshData.positions[" + std::to_string(i) + "]: not a finite number";
        if (!Finite(mesh.normals[i])) return "MeshData.normals[" + std::to_string(i) + "]: not a finite number";
    }
    return {};
}

}  // namespace Engine::Render
