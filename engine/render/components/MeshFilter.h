#pragma once
// Which mesh an object draws: a built-in primitive, or a mesh generated at run time (spline
// tubes) whose data the generator edits and marks changed.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/io/Enum.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshData.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Graphics {

enum class PrimitiveMesh { None, Box, Sphere, Cylinder, Capsule, Plane, Quad, Cone };
SKEIN_ENUM_NAMES(PrimitiveMesh, {PrimitiveMesh::None, "None"}, {PrimitiveMesh::Box, "Box"},
                 {PrimitiveMesh::Sphere, "Sphere"}, {PrimitiveMesh::Cylinder, "Cylinder"},
                 {PrimitiveMesh::Capsule, "Capsule"}, {PrimitiveMesh::Plane, "Plane"}, {PrimitiveMesh::Quad, "Quad"},
                 {PrimitiveMesh::Cone, "Cone"})

// Makes a filter's generated mesh when it is read: a mesh that nothing draws is never built.
class IMeshGenerator {
public:
    // Brings the mesh up to date (editing Generated() and marking it changed) if it is stale.
    virtual void Refresh() = 0;

protected:
    ~IMeshGenerator() = default;
};

class MeshFilter final : public Component {
public:
    static void Register(TypeRegistry& types);

    PrimitiveMesh Primitive() const { return primitive_; }
    void SetPrimitive(PrimitiveMesh primitive);

    // A generated mesh replaces the primitive. Edit the data, then MarkChanged(); or leave that to
    // a generator, which every read of the mesh (these, Source, LocalBounds) asks first.
    bool HasGenerated() const { return static_cast<bool>(generated_); }
    Render::MeshData& Generated();
    const Render::MeshData* GeneratedData() const;
    void SetGenerator(Ref<IMeshGenerator> generator) { generator_ = generator; }
    void MarkChanged() { ++version_; }
    unsigned long long Version() const { return version_; }

    // What to draw; false when there is nothing (no primitive, or an empty generated mesh).
    bool Source(Render::MeshSource& out) const;
    // Bounds of the mesh in the object's space.
    void LocalBounds(glm::vec3& min, glm::vec3& max) const;

protected:
    void OnDestroy() override;

private:
    void Refresh() const;

    PrimitiveMesh primitive_ = PrimitiveMesh::Box;
    Ref<IMeshGenerator> generator_;
    mutable bool refreshing_ = false;
    std::shared_ptr<Render::MeshData> generated_;
    unsigned long long version_ = 0;
    mutable unsigned long long boundsVersion_ = ~0ull;
    mutable glm::vec3 boundsMin_{0.0f};
    mutable glm::vec3 boundsMax_{0.0f};
};

}  // namespace Engine::Graphics
