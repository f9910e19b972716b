/*
 * Answers which mesh an object shows and how large it is, from either a primitive or data made at
 * run time; once that data exists it takes precedence. Reads of the mesh go through Refresh, so a
 * generator can rebuild it just in time. MarkChanged raises version_, which Source passes on with
 * the instance id and LocalBounds compares to see whether its stored box is stale.
 */
#include "engine/render/components/MeshFilter.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/components/RenderWorld.h"

namespace Engine::Graphics {

namespace {
Render::Primitive ToPrimitive(PrimitiveMesh p) {
    switch (p) {
        case PrimitiveMesh::Sphere: return Render::Primitive::Sphere;
        case PrimitiveMesh::Cylinder: return Render::Primitive::Cylinder;
        case PrimitiveMesh::Capsule: return Render::Primitive::Capsule;
        case PrimitiveMesh::Plane: return Render::Primitive::Plane;
        case PrimitiveMesh::Quad: return Render::Primitive::Quad;
        case PrimitiveMesh::Cone: return Render::Primitive::Cone;
        default: return Render::Primitive::Box;
    }
}
}  // namespace

void MeshFilter::Register(TypeRegistry& types) {
    types.Component<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::primitive_);
}

void MeshFilter::Refresh() const {
    IMeshGenerator* generator = generator_.Get();
    if (!generator || refreshing_) return;  // the generator writes through Generated()
    // Generated() calls Refresh again from inside the generator; the flag ends that nested call,
    // which would otherwise recurse without end.
    refreshing_ = true;
    generator->Refresh();
    refreshing_ = false;
}

Render::MeshData& MeshFilter::Generated() {
    Refresh();
    if (!generated_) generated_ = std::make_shared<Render::MeshData>();
    return *generated_;
}

const Render::MeshData* MeshFilter::GeneratedData() const {
    Refresh();
    return generated_.get();
}

bool MeshFilter::Source(Render::MeshSource& out) const {
    Refresh();
    if (generated_) {
        if (generated_->indices.empty()) return false;
        // The pointer is borrowed: generated_ keeps ownership and is not replaced once made.
        out = Render::MeshSource{Render::Primitive::Box, generated_.get(), InstanceId(), version_};
        return true;
    }
    if (primitive_ == PrimitiveMesh::None) return false;
    out = Render::MeshSource{ToPrimitive(primitive_), nullptr, 0, 0};
    return true;
}

void MeshFilter::LocalBounds(glm::vec3& min, glm::vec3& max) const {
    Refresh();
    if (!generated_) {
        // Every primitive fits the unit box around the origin.
        min = glm::vec3(-0.5f);
        max = glm::vec3(0.5f);
        return;
    }
    if (boundsVersion_ != version_) {
        boundsVersion_ = version_;
        boundsMin_ = glm::vec3(0.0f);
        boundsMax_ = glm::vec3(0.0f);
        // Starting from a vertex keeps the origin out of the box: x values 5 and 7 give 5..7, not
        // 0..7. An empty mesh gets a point at the origin.
        if (!generated_->positions.empty()) boundsMin_ = boundsMax_ = generated_->positions.front();
        for (const glm::vec3& p : generated_->positions) {
            boundsMin_ = glm::min(boundsMin_, p);
            boundsMax_ = glm::max(boundsMax_, p);
        }
    }
    min = boundsMin_;
    max = boundsMax_;
}

// A renderer's box changes with its mesh: the render world looks at it again.
void MeshFilter::SetPrimitive(PrimitiveMesh primitive) {
    primitive_ = primitive;
    GetTransform().NotifyWatchers();
}

void MeshFilter::OnDestroy() {
    // Primitives go out under id 0, so only a filter with generated data has an id to release.
    if (generated_) GetRuntime().GetSystem<RenderWorld>().Release(InstanceId());
}

}  // namespace Engine::Graphics
