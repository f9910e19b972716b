/*
 * Fills each skein position once and folds the thickness setting into the scale of the copies
 * instead of adding layers.
 */
#include "stack/OneLayerSkeinFiller.h"

#include "engine/core/GameObject.h"
#include "stack/SkeinPositions.h"
#include "stack/SkeinTemplate.h"
#include "stack/StackSettings.h"

namespace Quib::Stack {

std::vector<Engine::GameObject*> OneLayerSkeinFiller::FillSkein(const StackSettings& settings) {
    const SkeinTemplate skein = FindSkeinTemplate(settings);
    CheckSkeinSize(skein.unit.GetTransform(), skein.coil, 1);
    const std::vector<glm::vec3> positions = SkeinPositions(skein.unit.GetTransform(), skein.coil);
    // A thickness of 1 keeps the template's scale; 3 adds the delta twice, so 1.0 with a delta of
    // 0.1 becomes 1.2.
    const glm::vec3 scale = skein.unit.GetTransform().LocalScale() +
                            settings.IterationScaleDelta() * static_cast<float>(settings.Thickness() - 1);
    std::vector<Engine::GameObject*> copies;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Numbering restarts at 0 on each call.
        copies.push_back(&CopyUnit(skein.unit, static_cast<int>(i), positions[i], scale));
    }
    skein.unit.SetActive(false);
    return copies;
}

}  // namespace Quib::Stack
