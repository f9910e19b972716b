#pragma once
// Builds a tube or a flat ribbon along a spline between two clip fractions.
//
// Rings are spread evenly by arc length over the clipped part; their number follows the
// clipped length: max(1, ceil(segments * (clipTo - clipFrom))) segments, none at all when the
// range is empty. The cross-section at a point is scaled by the point's size, but never below
// the minimum scale of channel 0 (x across the curve, y along its normal). Tubes are open at
// both ends; ribbons have a face on each side. UV: u around (or across), v = distance along
// the spline times vPerUnit, so a growing clip does not slide the texture.
//
// Rebuilding into a MeshData that already has the capacity allocates nothing.
#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/render/MeshData.h"
#include "engine/spline/Spline.h"

namespace Engine::Splines {

enum class SplineMeshShape : std::uint8_t { Tube, Ribbon };

struct SplineMeshSettings {
    SplineMeshShape shape = SplineMeshShape::Tube;
    int sides = 8;         // tube only, 3..kMaxSides
    float radius = 0.5f;   // tube radius, or half the ribbon width, at scale 1
    int segments = 32;     // along the whole spline
    float vPerUnit = 1.0f;
};

class SplineMesh {
public:
    static constexpr int kChannelCount = 1;  // channel 0: the cross-section
    static constexpr int kMaxSides = 256;

    explicit SplineMesh(SplineMeshSettings settings = {});

    const SplineMeshSettings& Settings() const { return settings_; }
    void SetSettings(const SplineMeshSettings& settings);

    float ClipFrom() const { return clipFrom_; }
    float ClipTo() const { return clipTo_; }
    void SetClipFrom(float fraction);  // clamped to 0..1
    void SetClipTo(float fraction);

    // Throws std::out_of_range for a channel other than 0.
    void SetMinScale(int channel, const glm::vec3& scale);
    const glm::vec3& MinScale(int channel) const;

    // True after a change here or when the spline changed since the last build.
    bool IsDirty(const Spline& spline) const { return dirty_ || spline.Revision() != builtRevision_; }
    void MarkDirty() { dirty_ = true; }

    void Rebuild(const Spline& spline, Render::MeshData& mesh);
    bool RebuildIfDirty(const Spline& spline, Render::MeshData& mesh);
    // Gives `mesh` room for the unclipped mesh of these settings.
    void Reserve(Render::MeshData& mesh) const;

    int SegmentCount() const;
    std::size_t VertexCount() const;  // of the mesh the current clip gives

private:
    SplineMeshSettings settings_;
    std::array<glm::vec3, kChannelCount> minScale_{glm::vec3(0.0f)};
    float clipFrom_ = 0.0f;
    float clipTo_ = 1.0f;
    bool dirty_ = true;
    std::uint64_t builtRevision_ = 0;
};

}  // namespace Engine::Splines
