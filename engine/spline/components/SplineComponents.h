#pragma once
namespace Engine {
class TypeRegistry;
}

namespace Engine::Splines {
// Registers "Spline", "SplineFollower" and "SplineMesh".
void RegisterComponents(TypeRegistry& types);
}  // namespace Engine::Splines
