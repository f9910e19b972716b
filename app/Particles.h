#pragma once
#include <vector>

#include "engine/render/RenderTypes.h"

namespace Engine {
class Runtime;
}

namespace App {
// The live particles of every active particle system of the scene, in world space, for drawing.
void CollectParticles(Engine::Runtime& runtime, std::vector<Engine::Render::Billboard>& out);
}  // namespace App
