/*
 * Builds meshes by appending parts to a MeshData. Round shapes describe their outline as
 * ProfileRow entries, which AppendLathe sweeps around Y; AppendCap closes the flat ends, and
 * AppendFace supplies the square sides. Each helper takes the current vertex count as its index
 * base, so parts can follow one another in one mesh without sharing vertices, which keeps hard
 * edges between them.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace Engine::Render {
namespace {

// One row of a surface of revolution around Y.
struct ProfileRow {
    float y;
    // Exactly 0 marks a pole, where the whole ring falls on one point.
    float radius;
    // Any non-zero length will do, since AppendLathe normalizes it.
    glm::vec2 normal;  // (radial, y)
    float v;           // texture coordinate along the profile
};

// Rows go from top to bottom; each row is a ring of segments + 1 vertices (seam duplicated).
void AppendLathe(MeshData& mesh, const ProfileRow* rows, int rowCount, int segments) {
    // Indices are offset by the vertices already present, so earlier parts stay intact.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (int i = 0; i < rowCount; ++i) {
        const ProfileRow& row = rows[i];
        // The last vertex repeats the position of the first but has u = 1 instead of 0; sharing
        // one vertex would squeeze the whole texture backwards into the last segment.
        for (int j = 0; j <= segments; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(segments);
            const float angle = u * glm::two_pi<float>();
            const float s = std::sin(angle);
            const float c = std::cos(angle);
            // Angle 0 points along +Z and grows towards +X, which is left to right for a viewer
            // outside. The triangle order below depends on this direction.
            mesh.positions.emplace_back(row.radius * s, row.y, row.radius * c);
            mesh.normals.push_back(glm::normalize(glm::vec3(row.normal.x * s, row.normal.y, row.normal.x * c)));
            mesh.uvs.emplace_back(u, row.v);
        }
    }
    const auto ring = static_cast<std::uint32_t>(segments + 1);
    for (int i = 0; i + 1 < rowCount; ++i) {
        const bool topPole = rows[i].radius == 0.0f;
        const bool bottomPole = rows[i + 1].radius == 0.0f;
        for (int j = 0; j < segments; ++j) {
            // a and d are neighbours on the upper ring, b and c lie below them. With 32 segments a
            // ring has 33 vertices, so the first cell is a = 0, b = 33, c = 34, d = 1.
            const std::uint32_t a = base + static_cast<std::uint32_t>(i) * ring + static_cast<std::uint32_t>(j);
            const std::uint32_t b = a + ring;
            const std::uint32_t c = b + 1;
            const std::uint32_t d = a + 1;
            // At a top pole a and d coincide, and at a bottom pole b and c do, so the triangle
            // using both would have no area and is left out.
            if (!topPole) mesh.indices.insert(mesh.indices.end(), {a, b, d});
            if (!bottomPole) mesh.indices.insert(mesh.indices.end(), {d, b, c});
        }
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void AppendCap(MeshData& mesh, float y, float radius, float facing, int segments) {
    const auto centre = static_cast<std::uint32_t>(mesh.positions.size());
    const glm::vec3 normal(0.0f, facing, 0.0f);
    mesh.positions.emplace_back(0.0f, y, 0.0f);
    mesh.normals.push_back(normal);
    // The centre vertex maps to the middle of the texture, and the rim below to the circle
    // touching its edges.
    mesh.uvs.emplace_back(0.5f, 0.5f);
    for (int j = 0; j <= segments; ++j) {
        const float angle = static_cast<float>(j) / static_cast<float>(segments) * glm::two_pi<float>();
        const float s = std::sin(angle);
        const float c = std::cos(angle);
        mesh.positions.emplace_back(radius * s, y, radius * c);
        mesh.normals.push_back(normal);
        // The sign of `facing` flips v so that the texture's up direction is -Z on an upper cap
        // and +Z on a lower one, the same directions FaceUp gives.
        mesh.uvs.emplace_back(0.5f + 0.5f * s, 0.5f - 0.5f * c * facing);
    }
    for (int j = 0; j < segments; ++j) {
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(j);
        // The rim runs counter-clockwise seen from above, so a downward cap swaps two indices to
        // keep its front side outward.
        if (facing > 0.0f) {
            mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
        }
    }
}

// A square face of side 1 centred at `centre`, facing `normal`.
void AppendFace(MeshData& mesh, glm::vec3 centre, glm::vec3 normal, glm::vec3 up) {
    // `up` must be a unit vector perpendicular to `normal`; a parallel one would give a zero cross
    // product and collapse the face to a line.
    const glm::vec3 right = glm::cross(up, normal);  // right x up == normal
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (const glm::vec2& k : corners) {
        mesh.positions.push_back(centre + right * k.x + up * k.y);
        mesh.normals.push_back(normal);
        mesh.uvs.emplace_back(k.x + 0.5f, k.y + 0.5f);
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

glm::vec3 FaceUp(glm::vec3 normal) {
    // A face looking along Y cannot use +Y as its up direction, so it takes one along Z instead.
    if (normal.y > 0.5f) return {0.0f, 0.0f, -1.0f};
    if (normal.y < -0.5f) return {0.0f, 0.0f, 1.0f};
    return {0.0f, 1.0f, 0.0f};
}

}  // namespace

std::string_view PrimitiveName(Primitive primitive) {
    switch (primitive) {
        case Primitive::Box: return "Box";
        case Primitive::Sphere: return "Sphere";
        case Primitive::Cylinder: return "Cylinder";
        case Primitive::Capsule: return "Capsule";
        case Primitive::Plane: return "Plane";
        case Primitive::Quad: return "Quad";
        case Primitive::Cone: return "Cone";
    }
    return "Unknown";
}

MeshData MakePrimitive(Primitive primitive) {
    switch (primitive) {
        case Primitive::Box: return MakeBox();
        case Primitive::Sphere: return MakeSphere();
        case Primitive::Cylinder: return MakeCylinder();
        case Primitive::Capsule: return MakeCapsule();
        case Primitive::Plane: return MakePlane();
        case Primitive::Quad: return MakeQuad();
        case Primitive::Cone: return MakeCone();
    }
    // Reached only by a value outside the enum, which yields an empty mesh.
    return {};
}

MeshData MakeBox() {
    MeshData mesh;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Each face has its own four corners so that normals stay flat: 24 vertices and 36 indices in
    // all.
    for (const glm::vec3& n : normals) AppendFace(mesh, n * 0.5f, n, FaceUp(n));
    return mesh;
}

MeshData MakeSphere(int segments, int rings) {
    // Three segments are the fewest that enclose a volume, and two rings the fewest that leave a
    // row between the poles.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    MeshData mesh;
    std::vector<ProfileRow> rows;
    for (int i = 0; i <= rings; ++i) {
        const float v = static_cast<float>(i) / static_cast<float>(rings);
        const float phi = v * glm::pi<float>();
        // The float sine of pi is not exactly 0, so both ends are set by hand; AppendLathe
        // recognises a pole only by a radius equal to 0.
        const float radial = (i == 0 || i == rings) ? 0.0f : std::sin(phi);
        rows.push_back({0.5f * std::cos(phi), 0.5f * radial, {radial, std::cos(phi)}, v});
    }
    AppendLathe(mesh, rows.data(), static_cast<int>(rows.size()), segments);
    return mesh;
}

MeshData MakeCylinder(int segments) {
    segments = std::max(segments, 3);
    MeshData mesh;
    // Both rows have purely radial normals, which shade the side as round; the caps bring their
    // own rim vertices with vertical normals.
    const ProfileRow rows[2] = {{0.5f, 0.5f, {1.0f, 0.0f}, 0.0f}, {-0.5f, 0.5f, {1.0f, 0.0f}, 1.0f}};
    AppendLathe(mesh, rows, 2, segments);
    AppendCap(mesh, 0.5f, 0.5f, 1.0f, segments);
    AppendCap(mesh, -0.5f, 0.5f, -1.0f, segments);
    return mesh;
}

MeshData MakeCapsule(int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    constexpr float radius = 0.25f;
    constexpr float half = 0.25f;  // half height of the straight part
    MeshData mesh;
    std::vector<ProfileRow> rows;
    // Each hemisphere gives capRings + 1 rows, so the default 8 makes 18. The equator appears
    // twice, at y = 0.25 and y = -0.25, and the cells between those two rows form the straight
    // part.
    const int total = 2 * (capRings + 1);
    for (int i = 0; i <= capRings; ++i) {  // top hemisphere, pole to equator
        const float phi = static_cast<float>(i) / static_cast<float>(capRings) * glm::half_pi<float>();
        const float radial = i == 0 ? 0.0f : std::sin(phi);
        rows.push_back({half + radius * std::cos(phi), radius * radial, {radial, std::cos(phi)}, 0.0f});
    }
    for (int i = 0; i <= capRings; ++i) {  // bottom hemisphere, equator to pole
        const float phi = glm::half_pi<float>() + static_cast<float>(i) / static_cast<float>(capRings) * glm::half_pi<float>();
        const float radial = i == capRings ? 0.0f : std::sin(phi);
        rows.push_back({-half + radius * std::cos(phi), radius * radial, {radial, std::cos(phi)}, 0.0f});
    }
    // v follows height, not arc length: 0 at the top pole, 0.25 and 0.75 at the two equators, 1 at
    // the bottom pole.
    for (int i = 0; i < total; ++i) rows[static_cast<std::size_t>(i)].v = 0.5f - rows[static_cast<std::size_t>(i)].y;
    AppendLathe(mesh, rows.data(), total, segments);
    return mesh;
}

MeshData MakeCone(int segments) {
    segments = std::max(segments, 3);
    MeshData mesh;
    // The side drops 1 while moving out 0.5, so its perpendicular is (1, 0.5) in (radial, y)
    // terms.
    const glm::vec2 slant = glm::normalize(glm::vec2(1.0f, 0.5f));
    // The apex is a ring of coincident vertices, each with the slant normal of its own angle, so
    // shading runs straight down the side.
    const ProfileRow rows[2] = {{0.5f, 0.0f, slant, 0.0f}, {-0.5f, 0.5f, slant, 1.0f}};
    AppendLathe(mesh, rows, 2, segments);
    AppendCap(mesh, -0.5f, 0.5f, -1.0f, segments);
    return mesh;
}

MeshData MakePlane() {
    MeshData mesh;
    AppendFace(mesh, glm::vec3(0.0f), {0.0f, 1.0f, 0.0f}, FaceUp({0.0f, 1.0f, 0.0f}));
    return mesh;
}

MeshData MakeQuad() {
    MeshData mesh;
    AppendFace(mesh, glm::vec3(0.0f), {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
    return mesh;
}

}  // namespace Engine::Render
