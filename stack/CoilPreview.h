#pragma once
// Shows one coil drawing at work: it builds the `kind` of stack over the spline meshes below it
// (the StackSettings above it tunes them) and, every `interval` seconds of scaled time, adds a
// unit until `units` are shown, then removes them down to one, and again. For showcases.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/io/Enum.h"

namespace Engine {
class TypeRegistry;
}

namespace Quib::Stack {

class IStack;
class SpiralSplineStack;

enum class CoilKind : std::uint8_t { Mirror, Single, Spiral };
SKEIN_ENUM_NAMES(CoilKind, {CoilKind::Mirror, "Mirror"}, {CoilKind::Single, "Single"}, {CoilKind::Spiral, "Spiral"})

class CoilPreview final : public Engine::Component {
public:
    CoilPreview();
    ~CoilPreview() override;
    static void Register(Engine::TypeRegistry& types);

    int Units() const { return _shown; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Add();
    void Remove();

    CoilKind kind = CoilKind::Mirror;
    int units = 8;
    float interval = 0.25f;

    std::unique_ptr<IStack> _stack;
    std::unique_ptr<SpiralSplineStack> _spiral;
    int _shown = 0;
    int _direction = 1;
    float _time = 0.0f;
};

}  // namespace Quib::Stack
