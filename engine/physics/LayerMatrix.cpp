/*
 * Stores which layers collide as one bit mask per layer: bit b of row a stands for the pair. Set
 * writes both rows, so the order of the two layers does not matter to Collide.
 */
#include "engine/physics/LayerMatrix.h"

#include <bit>
#include <stdexcept>
#include <string>

namespace Engine::Physics {

void LayerMatrix::CheckLayer(int layer, const char* what) {
    if (layer < 0 || layer >= LayerCount)
        throw std::invalid_argument(std::string(what) + ": layer must be 0..31 (got " + std::to_string(layer) + ")");
}

void LayerMatrix::Set(int a, int b, bool collide) {
    CheckLayer(a, "Physics::LayerMatrix::Set");
    CheckLayer(b, "Physics::LayerMatrix::Set");
    // The unsigned type keeps the shift well defined for layer 31.
    const auto bitA = std::uint32_t{1} << a;
    const auto bitB = std::uint32_t{1} << b;
    if (collide) {
        rows_[a] |= bitB;
        rows_[b] |= bitA;
    } else {
        rows_[a] &= ~bitB;
        rows_[b] &= ~bitA;
    }
}

bool LayerMatrix::Collide(int a, int b) const {
    CheckLayer(a, "Physics::LayerMatrix::Collide");
    CheckLayer(b, "Physics::LayerMatrix::Collide");
    return (rows_[a] >> b) & 1u;
}

std::uint32_t LayerMatrix::Row(int layer) const {
    CheckLayer(layer, "Physics::LayerMatrix::Row");
    return rows_[layer];
}

// Visits only the set bits of bitsA: 0b1010 tests rows 1 and 3. An empty mask on either side gives
// false.
bool LayerMatrix::AnyCollide(std::uint32_t bitsA, std::uint32_t bitsB) const {
    while (bitsA != 0) {
        const int layer = std::countr_zero(bitsA);
        if (rows_[layer] & bitsB) return true;
        bitsA &= bitsA - 1;
    }
    return false;
}

}  // namespace Engine::Physics
