#pragma once
namespace Engine {
class TypeRegistry;
}

namespace Engine::Fx {
// Registers "ParticleSystem" and the asset format "ParticleSetup".
void RegisterComponents(TypeRegistry& types);
}  // namespace Engine::Fx
