#pragma once
// A gate across the track: coloured by the sign of its operation when created, labelled and armed
// once the hero's stack announces itself, and spent on the first entry into its trigger (the
// first collider of its subtree): the operation is applied once and the whole gate deactivated.
// The build list's layers decide what may enter; the gate does not filter. A division by 0 is
// refused at creation (logged; the gate stays coloured and inert), a gate without an operation
// when it binds.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "track/GatesOperation.h"
#include "track/GatesSettings.h"
#include "track/IGateOperation.h"
#include "kit/sketch/TrackSketch.h"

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
    void TurnOffGates(const IGateOperation& localOperation);

    GatesOperation operation = GatesOperation::Default;
    int argument = 0;
    Engine::AssetRef<GatesSettings> settings;
    Engine::Ref<Engine::Graphics::MeshRenderer> gatesColorRenderer;

    std::unique_ptr<IGateOperation> _operation;
};

}  // namespace Quib::Interactive
