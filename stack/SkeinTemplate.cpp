/*
 * Turns the settings into a checked pair of template unit and coil, and makes numbered copies of
 * that unit for the fillers to place.
 */
#include "stack/SkeinTemplate.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/components/MeshRenderer.h"
#include "stack/StackSettings.h"

namespace Quib::Stack {

SkeinTemplate FindSkeinTemplate(const StackSettings& settings) {
    Engine::Graphics::MeshRenderer* unit = settings.ZeroPoint();
    Engine::Transform* coil = settings.Coil();
    const std::string& name = settings.GetGameObject().Name();
    // The result holds references, so a null pointer has to be refused before either is
    // dereferenced.
    if (!unit) throw std::runtime_error("StackSettings of '" + name + "': zeroPoint (the template unit) is not set");
    if (!coil) throw std::runtime_error("StackSettings of '" + name + "': coil is not set");
    return {unit->GetGameObject(), *coil};
}

// Position and scale are local values, read in the space of the parent that the copy shares with
// the template, which is the space SkeinPositions works in.
Engine::GameObject& CopyUnit(Engine::GameObject& unit, int number, const glm::vec3& position, const glm::vec3& scale) {
    Engine::GameObject& copy = unit.GetRuntime().Copy(unit, unit.GetTransform().Parent(), false);
    copy.SetName(unit.Name() + " " + std::to_string(number));
    copy.GetTransform().SetLocalPosition(position);
    copy.GetTransform().SetLocalScale(scale);
    return copy;
}

}  // namespace Quib::Stack
