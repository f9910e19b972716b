#pragma once
// Symmetric 32x32 table of which layers meet. Every pair meets by default.
#include <array>
#include <cstdint>

#include "engine/physics/PhysicsTypes.h"

namespace Engine::Physics {

class LayerMatrix {
public:
    LayerMatrix() { rows_.fill(~std::uint32_t{0}); }

    // Throws std::invalid_argument when a layer is outside 0..31.
    void Set(int a, int b, bool collide);
    bool Collide(int a, int b) const;
    // Bit l is set when `layer` meets layer l.
    std::uint32_t Row(int layer) const;
    // True when some layer in `bitsA` meets some layer in `bitsB`.
    bool AnyCollide(std::uint32_t bitsA, std::uint32_t bitsB) const;

    static void CheckLayer(int layer, const char* what);

private:
    std::array<std::uint32_t, LayerCount> rows_{};
};

}  // namespace Engine::Physics
