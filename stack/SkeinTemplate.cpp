/*
 * Refuses settings that lack the unit or the coil, and makes the copies a skein fill is built
 * from.
 */
#include "stack/SkeinTemplate.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/io/DataError.h"
#include "engine/render/components/MeshRenderer.h"
#include "stack/StackSettings.h"

namespace Quib::Stack {

SkeinTemplate FindSkeinTemplate(const StackSettings& settings) {
    Engine::Graphics::MeshRenderer* unit = settings.ZeroPoint();
    Engine::Transform* coil = settings.Coil();
    const std::string& name = settings.GetGameObject().Name();
    // A refusal names the field at fault, below the settings' values.
    if (!unit) throw Engine::DataError("", "/zeroPoint", "StackSettings of '" + name + "': the template unit is not set");
    if (!coil) throw Engine::DataError("", "/coil", "StackSettings of '" + name + "': the coil is not set");
    // Both members are references, so the result must not outlive the unit's object or the coil.
    return {unit->GetGameObject(), *coil};
}

Engine::GameObject& CopyUnit(Engine::GameObject& unit, int number, const glm::vec3& position, const glm::vec3& scale) {
    // The copy shares the template's parent, so `position` counts in the same local space as the
    // unit's own; number 3 of "Unit" is named "Unit 3".
    Engine::GameObject& copy = unit.GetRuntime().Copy(unit, unit.GetTransform().Parent(), false);
    copy.SetName(unit.Name() + " " + std::to_string(number));
    copy.GetTransform().SetLocalPosition(position);
    copy.GetTransform().SetLocalScale(scale);
    return copy;
}

}  // namespace Quib::Stack
