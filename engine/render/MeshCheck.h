#pragma once
// Validation of MeshData before upload.
#include <string>

#include "engine/render/MeshData.h"

namespace Engine::Render {

// Empty when `mesh` can be drawn; otherwise one message naming the first bad field, e.g.
// "MeshData.indices[7]: index 12 is out of range (9 vertices)".
std::string CheckMeshData(const MeshData& mesh);

}  // namespace Engine::Render
