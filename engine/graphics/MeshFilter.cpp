/*
 * Registers the mesh component and creates its generated mesh data on first use.
 */
#include "engine/graphics/MeshFilter.h"

#include "engine/core/TypeRegistry.h"

namespace Engine::Graphics {

void MeshFilter::Register(TypeRegistry& types) {
    types.Component<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::primitive_);
}

// Creates the data only while generated_ is null, so later calls keep what was already filled in.
Render::MeshData& MeshFilter::Generated() {
    if (!generated_) generated_ = std::make_shared<Render::MeshData>();
    return *generated_;
}

}  // namespace Engine::Graphics
