/*
 * Turns a spline into rings of vertices spaced evenly along the clipped part and joins
 * neighbouring rings with triangles. The setters mark the mesh dirty; Rebuild clears that mark and
 * records the spline's revision, so RebuildIfDirty works only after a change on either side.
 * SegmentCount decides the number of rings, and the array sizes, spacing and indices in Rebuild
 * all follow from it.
 */
#include "engine/spline/SplineMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include <glm/geometric.hpp>

namespace Engine::Splines {
namespace {

// std::clamp would let NaN through, because comparisons with it are false. Infinities become 0 as
// well, so positive infinity gives 0 and not 1.
float ClampFraction(float f) { return std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f; }

// Rebuild's cross-section array has room for kMaxSides + 1 entries, so the upper limit on sides
// must hold. A negative segment count would become a huge size when Reserve casts it.
SplineMeshSettings Sanitized(SplineMeshSettings s) {
    s.sides = std::clamp(s.sides, 3, SplineMesh::kMaxSides);
    s.segments = std::max(s.segments, 1);
    return s;
}

}  // namespace

SplineMesh::SplineMesh(SplineMeshSettings settings) : settings_(Sanitized(settings)) {}

void SplineMesh::SetSettings(const SplineMeshSettings& settings) {
    settings_ = Sanitized(settings);
    dirty_ = true;
}

void SplineMesh::SetClipFrom(float fraction) {
    fraction = ClampFraction(fraction);
    if (fraction != clipFrom_) dirty_ = true;
    clipFrom_ = fraction;
}

void SplineMesh::SetClipTo(float fraction) {
    fraction = ClampFraction(fraction);
    if (fraction != clipTo_) dirty_ = true;
    clipTo_ = fraction;
}

void SplineMesh::SetMinScale(int channel, const glm::vec3& scale) {
    if (channel < 0 || channel >= kChannelCount) throw std::out_of_range("SplineMesh::SetMinScale: no such channel");
    if (scale != minScale_[static_cast<std::size_t>(channel)]) dirty_ = true;
    minScale_[static_cast<std::size_t>(channel)] = scale;
}

const glm::vec3& SplineMesh::MinScale(int channel) const {
    if (channel < 0 || channel >= kChannelCount) throw std::out_of_range("SplineMesh::MinScale: no such channel");
    return minScale_[static_cast<std::size_t>(channel)];
}

int SplineMesh::SegmentCount() const {
    const float range = clipTo_ - clipFrom_;
    if (range <= 0.0f) return 0;
    // The small subtraction stops rounding from adding a segment: 32 segments over a clip of 0.25
    // to 0.5 give 8, and a product of 8.00001 still gives 8 and not 9. A clip of 0 to 0.01 gives
    // 0.32, which rounds up to 1.
    return std::max(1, static_cast<int>(std::ceil(static_cast<float>(settings_.segments) * range - 1e-4f)));
}

std::size_t SplineMesh::VertexCount() const {
    const int segments = SegmentCount();
    if (segments == 0) return 0;
    const auto rings = static_cast<std::size_t>(segments + 1);
    return settings_.shape == SplineMeshShape::Tube ? rings * static_cast<std::size_t>(settings_.sides + 1)
                                                     : rings * 4;
}

void SplineMesh::Reserve(Render::MeshData& mesh) const {
    // Room for the unclipped mesh, so a clip that grows frame by frame never reallocates.
    const bool tube = settings_.shape == SplineMeshShape::Tube;
    const std::size_t ringSize = tube ? static_cast<std::size_t>(settings_.sides + 1) : 4;
    const std::size_t quadsPerSegment = tube ? static_cast<std::size_t>(settings_.sides) : 2;
    const auto segments = static_cast<std::size_t>(settings_.segments);
    mesh.positions.reserve((segments + 1) * ringSize);
    mesh.normals.reserve((segments + 1) * ringSize);
    mesh.uvs.reserve((segments + 1) * ringSize);
    mesh.indices.reserve(segments * quadsPerSegment * 6);
}

bool SplineMesh::RebuildIfDirty(const Spline& spline, Render::MeshData& mesh) {
    if (!IsDirty(spline)) return false;
    Rebuild(spline, mesh);
    return true;
}

void SplineMesh::Rebuild(const Spline& spline, Render::MeshData& mesh) {
    dirty_ = false;
    // Only the revision is remembered, not which spline it came from, so a caller that switches
    // splines must call MarkDirty: both may have the same revision. Set before the early return,
    // so that an empty result counts as built too.
    builtRevision_ = spline.Revision();
    const int segments = spline.Points().size() < 2 ? 0 : SegmentCount();
    if (segments == 0) {
        mesh.Clear();
        return;
    }
    const bool tube = settings_.shape == SplineMeshShape::Tube;
    const int sides = settings_.sides;
    const std::size_t ringSize = tube ? static_cast<std::size_t>(sides + 1) : 4;
    const auto rings = static_cast<std::size_t>(segments + 1);
    const std::size_t quadsPerSegment = tube ? static_cast<std::size_t>(sides) : 2;
    Reserve(mesh);
    mesh.positions.resize(rings * ringSize);
    mesh.normals.resize(rings * ringSize);
    mesh.uvs.resize(rings * ringSize);
    mesh.indices.resize(static_cast<std::size_t>(segments) * quadsPerSegment * 6);

    const float length = spline.Length();
    const float start = clipFrom_ * length;
    // With a length of 10, 32 segments and a clip of 0.25 to 0.75 there are 16 segments, so the
    // rings start at 2.5 and lie 0.3125 apart up to 7.5.
    const float step = (clipTo_ - clipFrom_) * length / static_cast<float>(segments);
    const glm::vec3& minScale = minScale_[0];
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

    // The tube's cross-section: one cosine and sine per side, shared by every ring.
    std::array<glm::vec2, kMaxSides + 1> circle;
    if (tube) {
        // Runs to j == sides, so the last vertex lies where the first does but carries u = 1.
        // Sharing one vertex would run the whole texture backwards across the last side.
        for (int j = 0; j <= sides; ++j) {
            const float angle = kTwoPi * static_cast<float>(j) / static_cast<float>(sides);
            circle[static_cast<std::size_t>(j)] = {std::cos(angle), std::sin(angle)};
        }
    }
    for (std::size_t r = 0; r < rings; ++r) {
        const float distance = start + step * static_cast<float>(r);
        const SplineSample s = spline.AtDistance(distance);
        const glm::vec3 side = glm::cross(s.normal, s.tangent);  // (side, normal, tangent) is right-handed
        // The minimum applies before the radius: size 0.1 with a minimum of 0.4 and a radius of
        // 0.5 gives 0.2.
        const float sx = std::max(s.size, minScale.x) * settings_.radius;
        const float sy = std::max(s.size, minScale.y) * settings_.radius;
        const float v = distance * settings_.vPerUnit;
        const std::size_t base = r * ringSize;
        if (tube) {
            for (int j = 0; j <= sides; ++j) {
                const float c = circle[static_cast<std::size_t>(j)].x, sn = circle[static_cast<std::size_t>(j)].y;
                const std::size_t i = base + static_cast<std::size_t>(j);
                mesh.positions[i] = s.position + side * (c * sx) + s.normal * (sn * sy);
                // Normal of an ellipse: divide by the radii.
                const glm::vec3 n = side * (c / std::max(sx, 1e-6f)) + s.normal * (sn / std::max(sy, 1e-6f));
                // The floor of 1e-6 keeps the division finite where the tube shrinks to nothing.
                // Normalizing a zero vector would give NaN, so the curve's normal stands in.
                mesh.normals[i] = glm::length(n) > 0.0f ? glm::normalize(n) : s.normal;
                mesh.uvs[i] = {static_cast<float>(j) / static_cast<float>(sides), v};
            }
        } else {
            const glm::vec3 left = s.position - side * sx;
            const glm::vec3 right = s.position + side * sx;
            // Each edge point is stored twice because the two faces need opposite normals. A
            // ribbon has no thickness, so sy has no effect on it.
            mesh.positions[base + 0] = left;
            mesh.positions[base + 1] = right;
            mesh.positions[base + 2] = left;
            mesh.positions[base + 3] = right;
            mesh.normals[base + 0] = s.normal;
            mesh.normals[base + 1] = s.normal;
            mesh.normals[base + 2] = -s.normal;
            mesh.normals[base + 3] = -s.normal;
            mesh.uvs[base + 0] = {0.0f, v};
            mesh.uvs[base + 1] = {1.0f, v};
            mesh.uvs[base + 2] = {0.0f, v};
            mesh.uvs[base + 3] = {1.0f, v};
        }
    }

    std::size_t k = 0;
    const auto quad = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        // a, b on this ring; c, d the matching vertices of the next; front faces counter-clockwise.
        mesh.indices[k++] = a;
        mesh.indices[k++] = b;
        mesh.indices[k++] = c;
        mesh.indices[k++] = b;
        mesh.indices[k++] = d;
        mesh.indices[k++] = c;
    };
    for (std::size_t r = 0; r < static_cast<std::size_t>(segments); ++r) {
        const auto here = static_cast<std::uint32_t>(r * ringSize);
        const auto next = static_cast<std::uint32_t>((r + 1) * ringSize);
        if (tube) {
            for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(sides); ++j) {
                // The seam needs no wrap-around: with 8 sides the last quad of the first segment
                // uses 7, 8, 16 and 17, where 8 and 17 are the repeated vertices.
                quad(here + j, here + j + 1, next + j, next + j + 1);
            }
        } else {
            // The middle two vertices trade places compared with the bottom, which reverses the
            // winding.
            quad(here + 0, next + 0, here + 1, next + 1);  // top: faces the normal
            quad(here + 2, here + 3, next + 2, next + 3);  // bottom
        }
    }
}

}  // namespace Engine::Splines
