#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Engine::Audio {
// Registers the sound asset formats: SoundBank.
void RegisterComponents(TypeRegistry& types);
}  // namespace Engine::Audio
