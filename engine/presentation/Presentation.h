#pragma once
// Entry points of the presentation components (tweens, splines, particles, animators).
namespace Engine {

class Runtime;
class TypeRegistry;

// Registers the components ("TweenAnimation", "Spline", "SplineFollower", "SplineMesh",
// "ParticleSystem", "Animator"), the graphics components they use, and the asset loaders
// ("ParticleSetup", "AnimatorController", "AnimationClip"). Registering twice is harmless.
void RegisterPresentationTypes(TypeRegistry& types);

// Gives `runtime` its presentation systems (idempotent): registers the types above with the
// runtime's registry, then creates the systems, owned by the runtime (Runtime::Own).
void InstallPresentation(Runtime& runtime);

}  // namespace Engine
