#pragma once
// A tube or ribbon along a spline, generated into its object's MeshFilter (scene type
// "SplineMesh"; a MeshFilter is added when the object has none).
//
// Fields: spline (reference; default: a Spline on this object or a parent), shape ("Tube" |
// "Ribbon"), sides, segments, radius (half the width of a ribbon), vPerUnit, clipFrom, clipTo
// (0..1), minScale (the least cross-section scale: x across, y along the normal).
//
// The mesh is in this object's space. A clip or settings change, a change of the spline's points
// or of the spline's placement relative to this object marks it dirty; while enabled it is
// rebuilt when the MeshFilter's mesh is next read (drawn, measured) and the MeshFilter is marked
// changed, so a run that draws nothing builds no mesh. Rebuild() does it at once.
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/spline/components/SplineComponent.h"
#include "engine/spline/SplineMesh.h"

namespace Engine {
class TypeRegistry;
}
namespace Engine::Splines {

class SplineMeshComponent final : public Component, private Graphics::IMeshGenerator {
public:
    static void Register(TypeRegistry& types);

    SplineComponent* GetSpline() const { return spline_.Get(); }
    void SetSpline(SplineComponent* spline);

    float ClipFrom() const { return clipFrom_; }
    float ClipTo() const { return clipTo_; }
    void SetClipFrom(float fraction);  // clamped to 0..1
    void SetClipTo(float fraction);
    // Channel 0 is the cross-section; other channels throw std::out_of_range.
    void SetMinScale(int channel, const glm::vec3& scale);
    const glm::vec3& MinScale(int channel) const;
    SplineMeshSettings Settings() const;
    void SetSettings(const SplineMeshSettings& settings);

    // Regenerates now (when there is a spline) and marks the MeshFilter changed.
    void Rebuild();
    bool IsDirty();
    // Vertices the current clip gives.
    std::size_t VertexCount() const { return mesh_.VertexCount(); }

protected:
    void OnCreate() override;

private:
    void Refresh() override;
    const Spline* Source();
    void SyncCore();

    Ref<SplineComponent> spline_;
    SplineMeshShape shape_ = SplineMeshShape::Tube;
    int sides_ = 8;
    int segments_ = 32;
    float radius_ = 0.5f;
    float vPerUnit_ = 1.0f;
    float clipFrom_ = 0.0f;
    float clipTo_ = 1.0f;
    glm::vec3 minScale_{0.0f};

    SplineMesh mesh_;
    Ref<Graphics::MeshFilter> filter_;
    // The spline carried into this object's space when it lives on another object.
    Spline relative_;
    std::vector<ControlPoint> scratch_;
    glm::mat4 relativeMatrix_{0.0f};
    std::uint64_t relativeRevision_ = 0;
    const SplineComponent* relativeSource_ = nullptr;
};

}  // namespace Engine::Splines
