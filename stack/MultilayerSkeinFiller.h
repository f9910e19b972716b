#pragma once
// Fills a coil with copies of its template unit in StackSettings' thickness concentric layers:
// every layer at the same skein positions, each wider across the coil by the difference between
// the template's and the coil's x scale. Copies are numbered on across fills
// ("<template> 0", ...); the template is deactivated. Run by `skein edit fill-skein --layers`.
#include <vector>

namespace Engine {
class GameObject;
}

namespace Quib::Stack {

class StackSettings;

class MultilayerSkeinFiller {
public:
    // The copies made, in order. Throws std::runtime_error when the settings lack the coil or the
    // template.
    std::vector<Engine::GameObject*> FillSkein(const StackSettings& settings);

private:
    int _index = 0;
};

}  // namespace Quib::Stack
