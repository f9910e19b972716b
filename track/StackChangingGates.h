#pragma once
// A gate across the track: coloured by the sign of its operation when created, labelled and armed
// once the hero's stack announces itself, and spent on the first entry into its trigger (the
// first collider of its subtree): the operation is applied once and the gate shrinks away. The
// build list's layers decide what may enter; the gate does not filter. A division by 0 and a gate
// without an operation are refused when it binds (logged; the gate stays coloured and inert).
//
// Gates side by side name each other as `sibling`: the pair is one choice. Their triggers meet
// in the middle, so whatever the hero's x it enters one or both, and the first entry takes the
// gate nearer the hero's middle (the left one when it stands exactly between them) and spends the
// other, which shrinks away untaken.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "kit/sketch/TrackSketch.h"
#include "track/GatesOperation.h"
#include "track/GatesSettings.h"
#include "track/IGateOperation.h"

namespace Engine {
class RuleReport;
class TypeRegistry;
namespace Graphics {
class MeshRenderer;
}
namespace Physics {
class Collider;
}
}  // namespace Engine

namespace Quib::Interactive {

class StackChangingGates final : public Engine::Component, public Zelmaron::Sketch::ITrackPiece {
public:
    static void Register(Engine::TypeRegistry& types);
    void Sketch(Zelmaron::Sketch::TrackSketch& sketch) const override;

    // The content rule: a division by 0 and a missing operation, which the gate survives inert,
    // and a negative argument, which the game allows.
    void Validate(Engine::RuleReport& report) const;

protected:
    void OnCreate() override;

private:
    void Bind(Engine::Physics::Collider& col);
    Engine::AssetRef<Engine::Graphics::Material> GetGatesColorMaterial(GatesOperation gatesOperation) const;
    // The hero (the touching collider) entered this gate's trigger.
    void OnEntered(const Engine::Physics::Collider& hero);
    void TurnOffGates(const IGateOperation& localOperation);
    // Disarmed at once, then shrunk away and deactivated.
    void Vanish();
    bool Armed() const { return _operation && !_spent; }

    GatesOperation operation = GatesOperation::Default;
    int argument = 0;
    Engine::AssetRef<GatesSettings> settings;
    Engine::Ref<Engine::Graphics::MeshRenderer> gatesColorRenderer;
    Engine::Ref<StackChangingGates> sibling;

    std::unique_ptr<IGateOperation> _operation;
    Engine::Ref<Engine::Physics::Collider> _trigger;
    bool _spent = false;
};

}  // namespace Quib::Interactive
