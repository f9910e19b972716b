#pragma once
// Fills a coil with copies of its template unit (StackSettings' zeroPoint) in one layer: one copy
// per skein position, under the template's parent, named "<template> 0", "<template> 1", ...;
// the template is deactivated. A construction tool, run by `skein edit fill-skein`.
#include <vector>

namespace Engine {
class GameObject;
}

namespace Quib::Stack {

class StackSettings;

class OneLayerSkeinFiller {
public:
    // The copies made, in order. Throws std::runtime_error when the settings lack the coil or the
    // template.
    std::vector<Engine::GameObject*> FillSkein(const StackSettings& settings);
};

}  // namespace Quib::Stack
