/*
 * Takes a gate from waiting to spent. On creation it sets its colour and waits for the hero's
 * stack to be announced; only then does it build its operation, write its label and listen for an
 * entry, so an earlier entry has no effect. An entry settles which gate of a sibling pair is
 * taken: both vanish, but only the taken one changes the stack and publishes. A gate that lacks a
 * collider, or whose operation cannot be built, logs an error and stays inert.
 */
#include "track/StackChangingGates.h"

#include <cmath>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/RuleReport.h"
#include "engine/log/Log.h"
#include "engine/physics/components/Collider.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/TextLabel.h"
#include "engine/tween/components/Tween.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/MessageExtension.h"
#include "stack/HeroStack.h"
#include "stack/HeroStackLinkMessage.h"
#include "track/DivisionOperation.h"
#include "kit/sketch/SketchAreas.h"
#include "track/OperationFactory.h"

namespace Quib::Interactive {

namespace {
// How long a spent gate takes to shrink away.
constexpr float kVanishSeconds = 0.25f;
}  // namespace

using Collectibles::Message::HeroStackLinkMessage;
using Engine::Physics::Collider;
using Zelmaron::MessageExtension;

void StackChangingGates::Register(Engine::TypeRegistry& types) {
    types.Component<StackChangingGates>("StackChangingGates")
        .Field("operation", &StackChangingGates::operation)
        .Field("argument", &StackChangingGates::argument)
        .Field("settings", &StackChangingGates::settings)
        .Field("gatesColorRenderer", &StackChangingGates::gatesColorRenderer)
        .Field("sibling", &StackChangingGates::sibling)
        .Rule(&StackChangingGates::Validate);
}

void StackChangingGates::Validate(Engine::RuleReport& report) const {
    // This and the Default case below are the settings for which the factory throws in Bind; the
    // rule reports them from the content, before a gate turns out inert in play.
    if (operation == GatesOperation::Division && argument == 0) report.Problem("argument", DivisionOperation::ZeroArgument);
    if (operation == GatesOperation::Default) report.Problem("operation", "the gate has no operation (Default)");
    // A gate that names itself would be both the taken and the passed one in OnEntered, and would
    // vanish twice.
    if (sibling.Get() == this) report.Refuse("sibling", "a gate cannot be its own sibling");
    // Default is left out because it has been reported above and has no use for its argument.
    if (argument < 0 && operation != GatesOperation::Default) {
        report.Warn("argument", "a negative argument (" + std::to_string(argument) + "): the gate " +
                                    (operation == GatesOperation::Division ? "empties the stack" : "changes no count"));
    }
}

void StackChangingGates::OnCreate() {
    Engine::Graphics::MeshRenderer* renderer = gatesColorRenderer.Get();
    // Colour is optional: without a renderer or settings the gate keeps the material it has, and
    // still works.
    if (renderer && settings) renderer->SetMaterial(GetGatesColorMaterial(operation));
    Collider* col = GetInChildren<Collider>();
    if (!col) {
        Engine::Log::Errorf("StackChangingGates on '{}': no collider on the gate or below it; it stays inert",
                            GetGameObject().Name());
        return;
    }
    Bind(*col);
}

void StackChangingGates::Bind(Collider& col) {
    // First ends the subscription after one message, so the gate stays with that stack even if
    // another is announced later.
    Disposables().Add(MessageExtension::Receive<HeroStackLinkMessage>().First().Subscribe(
        [this, trigger = Engine::Ref<Collider>(&col)](const HeroStackLinkMessage& message) {
            // The message may come long after creation, so the collider is held by reference and
            // looked up again here.
            Collider* c = trigger.Get();
            if (!message.Stack() || !c) return;
            try {
                // Throws for Default and for a division by 0. Caught here, the failure stays with
                // this gate and does not leave the bus callback.
                _operation = OperationFactory::Get(operation, *message.Stack(), argument);
            } catch (const std::exception& e) {
                Engine::Log::Errorf("StackChangingGates on '{}': {}; it stays inert", GetGameObject().Name(), e.what());
                return;
            }
            if (auto* label = GetInChildren<Engine::Graphics::TextLabel>()) label->SetText(_operation->ToString());
            _trigger = Engine::Ref<Collider>(c);
            // Subscribed last, so that the operation and the trigger are in place before OnEntered
            // can run.
            Disposables().Add(c->OnTriggerEnter().First().Subscribe([this](Collider* other) { OnEntered(*other); }));
        }));
}

namespace {
// Judged by the kind of operation, not by its result: a multiplication by 0 still counts as a
// gain, and Default counts as a loss.
bool IsGain(GatesOperation gatesOperation) {
    return gatesOperation == GatesOperation::Addition || gatesOperation == GatesOperation::Multiplication;
}
}  // namespace

Engine::AssetRef<Engine::Graphics::Material> StackChangingGates::GetGatesColorMaterial(GatesOperation gatesOperation) const {
    return IsGain(gatesOperation) ? settings->PositiveGateMaterial() : settings->NegativeGateMaterial();
}

void StackChangingGates::OnEntered(const Collider& hero) {
    // One entry spends both gates of a pair, so a hero who touches both triggers must be turned
    // away at the second.
    if (!Armed()) return;
    StackChangingGates* other = sibling.Get();
    if (!other || !other->Armed()) {
        TurnOffGates(*_operation);
        return;
    }
    const float x = hero.GetTransform().Position().x;
    const float mine = std::abs(GetTransform().Position().x - x), theirs = std::abs(other->GetTransform().Position().x - x);
    const bool leftOfOther = GetTransform().Position().x < other->GetTransform().Position().x;
    // The gate nearer to the hero in x is taken, whichever trigger fired. With gates at -1 and 1
    // and the hero at 0.3, the distances are 1.3 and 0.7, so the one at 1 is taken. On a tie the
    // left gate wins, which gives the same answer from either side.
    StackChangingGates& taken = mine < theirs || (mine == theirs && leftOfOther) ? *this : *other;
    StackChangingGates& passed = &taken == this ? *other : *this;
    // The passed gate is spent first, before the taken gate's operation and message can set off
    // other code.
    passed.Vanish();
    taken.TurnOffGates(*taken._operation);
}

void StackChangingGates::TurnOffGates(const IGateOperation& localOperation) {
    Engine::Log::Infof("gate '{}' {} entered", GetGameObject().Name(), localOperation.ToString());
    // Comes before the operation and the message, so that anything reacting to them finds this
    // gate already spent. The operation itself is left in place, which keeps the reference valid.
    Vanish();
    localOperation.PerformOperation();
    MessageExtension::Publish(Message::GateEnteredMessage(IsGain(operation)));
}

void StackChangingGates::Vanish() {
    // Marked and switched off at once, not when the shrinking ends, because the gate stays visible
    // for another quarter of a second and must not be entered again. The object is then set
    // inactive, not destroyed, so a sibling's reference to it still finds a gate.
    _spent = true;
    if (Collider* trigger = _trigger.Get()) trigger->SetEnabled(false);
    // Linked to the gate: a gate destroyed while it shrinks ends its tween without the callback.
    Engine::Tweens::Tween::LocalScale(GetTransform(), glm::vec3(0.0f), kVanishSeconds)
        .SetEase(Engine::Tweens::Ease::InBack)
        .SetLink(*this)
        .OnComplete([this] { GetGameObject().SetActive(false); });
}


void StackChangingGates::Sketch(Zelmaron::Sketch::TrackSketch& sketch) const {
    using namespace Zelmaron::Sketch;
    const bool gain = IsGain(operation);
    const Area area = SeenArea(GetGameObject());
    // The escaped bytes are the division sign in UTF-8, the same pair that the gate's own label
    // uses.
    Mark mark{.legend = gain ? "gate: gain (+, x)" : "gate: loss (-, \xC3\xB7)", .layer = Layer::Gate, .min = area.min, .max = area.max};
    if (const auto material = GetGatesColorMaterial(operation)) mark.fill = glm::vec4(glm::vec3(material->color), 1.0f);
    mark.edge = kInk;
    mark.least = 14.0f;
    mark.label = LabelOf(GetGameObject());
    sketch.Add(std::move(mark));
    sketch.Choice(GetTransform().Position().z);
}

}  // namespace Quib::Interactive
