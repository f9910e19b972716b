#pragma once
// Plain vertex data of a mesh in its own space: what generators (primitives, spline tubes)
// produce and what the renderer uploads. No GL here.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine::Render {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;   // one per position
    std::vector<glm::vec2> uvs;       // empty or one per position
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise front faces

    void Clear() {
        positions.clear();
        normals.clear();
        uvs.clear();
        indices.clear();
    }
    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace Engine::Render
