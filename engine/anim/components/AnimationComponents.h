#pragma once
namespace Engine {
class TypeRegistry;
}

namespace Engine::Anim {
// Registers "Animator" and the asset formats "AnimatorController" and "AnimationClip".
void RegisterComponents(TypeRegistry& types);
}  // namespace Engine::Anim
