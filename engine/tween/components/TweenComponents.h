#pragma once
namespace Engine {
class TypeRegistry;
}

namespace Engine::Tweens {
// Registers "TweenAnimation".
void RegisterComponents(TypeRegistry& types);
}  // namespace Engine::Tweens
