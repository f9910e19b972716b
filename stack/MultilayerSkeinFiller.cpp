/*
 * Lays copies of the template layer by layer, using one list of positions for all layers and
 * varying just the scale.
 */
#include "stack/MultilayerSkeinFiller.h"

#include "engine/core/GameObject.h"
#include "stack/SkeinPositions.h"
#include "stack/SkeinTemplate.h"
#include "stack/StackSettings.h"

namespace Quib::Stack {

std::vector<Engine::GameObject*> MultilayerSkeinFiller::FillSkein(const StackSettings& settings) {
    const SkeinTemplate skein = FindSkeinTemplate(settings);
    CheckSkeinSize(skein.unit.GetTransform(), skein.coil, settings.Thickness());
    const std::vector<glm::vec3> positions = SkeinPositions(skein.unit.GetTransform(), skein.coil);
    const glm::vec3 t = skein.unit.GetTransform().LocalScale();
    // With a template x scale of 1.2 and a coil x scale of 1.0, d is 0.2: layers 0, 1 and 2 get x
    // scales of 1.2, 1.4 and 1.6. z grows by the same amounts and y stays.
    const float d = t.x - skein.coil.LocalScale().x;
    std::vector<Engine::GameObject*> copies;
    for (int layer = 0; layer < settings.Thickness(); ++layer) {
        const auto widen = d * static_cast<float>(layer);
        const glm::vec3 scale(t.x + widen, t.y, t.z + widen);
        for (const glm::vec3& position : positions) copies.push_back(&CopyUnit(skein.unit, _index++, position, scale));
    }
    skein.unit.SetActive(false);
    return copies;
}

}  // namespace Quib::Stack
