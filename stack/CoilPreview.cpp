/*
 * Steps a drawn coil up and down on a timer. OnCreate builds a single drawing, held in either
 * _stack or _spiral, so the other pointer stays null and Add and Remove test both. OnUpdate turns
 * elapsed time into steps and picks the direction from _shown, which counts the steps requested
 * here, not those the drawing has finished animating.
 */
#include "stack/CoilPreview.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/spline/components/SplineMeshComponent.h"
#include "stack/QuillingMirrorSplineStack.h"
#include "stack/QuillingSingleSplineStack.h"
#include "stack/SpiralSplineStack.h"
#include "stack/StackSettings.h"

namespace Quib::Stack {

CoilPreview::CoilPreview() { TickOn(Engine::Tick::Update); }
// Defined here because the header just declares IStack and SpiralSplineStack, and the unique_ptr
// members need the complete types to delete them.
CoilPreview::~CoilPreview() = default;

void CoilPreview::Register(Engine::TypeRegistry& types) {
    types.Component<CoilPreview>("CoilPreview")
        .Field("kind", &CoilPreview::kind)
        .Field("units", &CoilPreview::units, Engine::AtLeast{1})
        .Field("interval", &CoilPreview::interval, Engine::Above{0.0});
}

void CoilPreview::OnCreate() {
    StackSettings* settings = GetInParents<StackSettings>();
    if (!settings) throw std::runtime_error("CoilPreview needs a StackSettings on its object or a parent");
    const auto meshes = GetGameObject().GetAllInChildren<Engine::Splines::SplineMeshComponent>();
    if (meshes.empty()) throw std::runtime_error("CoilPreview needs spline meshes below it");
    switch (kind) {
        case CoilKind::Mirror: _stack = std::make_unique<QuillingMirrorSplineStack>(*settings, meshes); break;
        case CoilKind::Single: _stack = std::make_unique<QuillingSingleSplineStack>(*settings, meshes); break;
        case CoilKind::Spiral:
            _spiral = std::make_unique<SpiralSplineStack>(*meshes.front(), settings->SplineSizeChangePerUnit());
            break;
    }
}

void CoilPreview::OnUpdate() {
    _time += GetRuntime().GetTime().DeltaTime();
    if (_time < interval) return;
    // Keeping the remainder stops the pace from drifting: at an interval of 0.25, a _time of 0.3
    // leaves 0.05. A call makes at most one step, so a long frame is caught up over the following
    // ones.
    _time -= interval;
    if (_shown >= units) _direction = -1;
    if (_shown <= 1 && _direction < 0) _direction = 1;
    _direction > 0 ? Add() : Remove();
}

void CoilPreview::Add() {
    ++_shown;
    if (_stack) _stack->AddUnit();
    if (_spiral) _spiral->AddUnit();
}

void CoilPreview::Remove() {
    --_shown;
    if (_stack) _stack->RemoveUnit();
    if (_spiral) _spiral->RemoveUnit();
}

}  // namespace Quib::Stack
