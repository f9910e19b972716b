#include "hero/SimpleFinishGate.h"

#include <fmt/format.h>

#include "engine/anim/components/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/RuleReport.h"
#include "engine/log/Log.h"
#include "engine/render/components/TextLabel.h"
#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/MessageExtension.h"

namespace Quib::Interactive {

SimpleFinishGate::SimpleFinishGate() : _openTrigger(Engine::Anim::Animator::StringToHash("OpenTrigger")) {}

void SimpleFinishGate::Register(Engine::TypeRegistry& types) {
    types.Component<SimpleFinishGate>("SimpleFinishGate")
        .Field("isDeadEnd", &SimpleFinishGate::isDeadEnd)
        .Field("minStackValue", &SimpleFinishGate::minStackValue, Engine::AtLeast{0})
        .Field("maxStackValue", &SimpleFinishGate::maxStackValue, Engine::AtLeast{0})
        .Field("offset", &SimpleFinishGate::offset, Engine::kWorldRange)
        .Rule(&SimpleFinishGate::Validate);
}

void SimpleFinishGate::Validate(Engine::RuleReport& report) const {
    if (!isDeadEnd && maxStackValue < minStackValue)
        report.Refuse("maxStackValue", fmt::format("the range ends below its start: {} is less than minStackValue {}",
                                                   maxStackValue, minStackValue));
}

void SimpleFinishGate::OnCreate() {
    _animator = Engine::Ref<Engine::Anim::Animator>(GetInChildren<Engine::Anim::Animator>());
    _offsettedGatesPosition = GetTransform().Position().z - offset;
    if (isDeadEnd) {
        minStackValue = -1;
        maxStackValue = -1;
    }
    // An empty label shows the counts the gate opens for.
    if (Engine::Graphics::TextLabel* label = GetInChildren<Engine::Graphics::TextLabel>(); label && label->Text().empty()) {
        const long long low = static_cast<long long>(minStackValue) + 1, high = static_cast<long long>(maxStackValue) - 1;
        label->SetText(high < low ? std::string("STOP") : std::to_string(low) + "-" + std::to_string(high));
    }
}

void SimpleFinishGate::OnStart() {
    Zelmaron::MessageExtension::Publish(FinishGates::FinishGatesDataMessage(this));
}

void SimpleFinishGate::Open() {
    Engine::Log::Infof("finish gate '{}' opened", GetGameObject().Name());
    if (Engine::Anim::Animator* animator = _animator.Get()) animator->SetTrigger(_openTrigger);
}

}  // namespace Quib::Interactive
