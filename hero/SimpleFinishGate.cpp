/*
 * Holds a finish gate's opening range, its reach line and its labels. OnCreate settles the values
 * that CanOpen and HasReachedGates compare against, OnStart then publishes the gate to whoever
 * listens, and Open only logs and triggers the animation: it does not check the count, so the
 * caller has to ask CanOpen first. Sketch stands apart from this and draws the gate as a bar on
 * the track sketch.
 */
#include "hero/SimpleFinishGate.h"
#include <algorithm>

#include <fmt/format.h>

#include "engine/anim/components/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/RuleReport.h"
#include "engine/log/Log.h"
#include "engine/render/components/TextLabel.h"
#include "hero/FinishGatesDataMessage.h"
#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/sketch/SketchAreas.h"

namespace Quib::Interactive {

SimpleFinishGate::SimpleFinishGate() : _openTrigger(Engine::Anim::Animator::StringToHash("OpenTrigger")) {}

void SimpleFinishGate::Register(Engine::TypeRegistry& types) {
    types.Component<SimpleFinishGate>("SimpleFinishGate")
        .Field("isDeadEnd", &SimpleFinishGate::isDeadEnd)
        .Field("minStackValue", &SimpleFinishGate::minStackValue, Engine::AtLeast{0})
        .Field("maxStackValue", &SimpleFinishGate::maxStackValue, Engine::AtLeast{0})
        .Field("offset", &SimpleFinishGate::offset, Engine::kWorldRange)
        .Field("coinMultiplier", &SimpleFinishGate::coinMultiplier, Engine::Range{1, 100})
        .Field("multiplierLabel", &SimpleFinishGate::multiplierLabel)
        .Rule(&SimpleFinishGate::Validate);
}

void SimpleFinishGate::Validate(Engine::RuleReport& report) const {
    // A dead end is exempt because OnCreate overwrites its range. Equal limits pass, though no
    // count lies strictly between them.
    if (!isDeadEnd && maxStackValue < minStackValue)
        report.Refuse("maxStackValue", fmt::format("the range ends below its start: {} is less than minStackValue {}",
                                                   maxStackValue, minStackValue));
}

void SimpleFinishGate::OnCreate() {
    _animator = Engine::Ref<Engine::Anim::Animator>(GetInChildren<Engine::Anim::Animator>());
    // Worked out once, so moving the gate later does not move the line. A gate at z 100 with
    // offset 3 is reached from z 97.
    _offsettedGatesPosition = GetTransform().Position().z - offset;
    if (isDeadEnd) {
        // No count is both above and below -1, so CanOpen refuses them all. This must come before
        // the label is filled, which then reads STOP.
        minStackValue = -1;
        maxStackValue = -1;
    }
    // An empty label shows the counts the gate opens for.
    if (Engine::Graphics::TextLabel* label = GetInChildren<Engine::Graphics::TextLabel>(); label && label->Text().empty()) {
        // The limits themselves are excluded: 10 and 20 give 11-19, while 4 and 5 leave nothing
        // between them and give STOP. The wider type keeps the +1 and -1 from overflowing at the
        // ends of int.
        const long long low = static_cast<long long>(minStackValue) + 1, high = static_cast<long long>(maxStackValue) - 1;
        label->SetText(high < low ? std::string("STOP") : std::to_string(low) + "-" + std::to_string(high));
    }
    if (Engine::Graphics::TextLabel* label = multiplierLabel.Get(); label && label->Text().empty() && !isDeadEnd) {
        label->SetText("x" + std::to_string(coinMultiplier));
    }
}

void SimpleFinishGate::OnStart() {
    Zelmaron::MessageExtension::Publish(FinishGates::FinishGatesDataMessage(this));
}

void SimpleFinishGate::Open() {
    Engine::Log::Infof("finish gate '{}' opened", GetGameObject().Name());
    if (Engine::Anim::Animator* animator = _animator.Get()) animator->SetTrigger(_openTrigger);
}


// Across the x extent of its parts, at its z.
void SimpleFinishGate::Sketch(Zelmaron::Sketch::TrackSketch& sketch) const {
    using namespace Zelmaron::Sketch;
    const glm::vec2 at = Ground(GetTransform());
    // Starting from the gate's own x leaves a bar of no width when it has no children.
    float left = at.x, right = at.x;
    for (const Engine::Transform* child : GetTransform().Children()) {
        left = std::min(left, child->Position().x);
        right = std::max(right, child->Position().x);
    }
    const glm::vec4 color = isDeadEnd ? Rgb(0xc62828) : Rgb(0x283593);
    sketch.Add({.legend = isDeadEnd ? "dead end (STOP)" : "finish gate (lo-hi)", .layer = Layer::Finish, .min = {left, at.y - 0.3f},
                .max = {right, at.y + 0.3f}, .fill = color, .least = 14.0f, .label = LabelOf(GetGameObject()), .labelOutline = color});
}

}  // namespace Quib::Interactive
