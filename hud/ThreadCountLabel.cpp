/*
 * Joins two independent inputs, the stack's count and the start of the run, into one label. Both
 * end in Show, which stores the count even while the label must stay blank, so either may arrive
 * first. Each late update moves the object along with the stack, and the end of the run switches
 * it off.
 */
#include "hud/ThreadCountLabel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/components/TextLabel.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/GameEventsMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"
#include "stack/HeroStack.h"
#include "stack/HeroStackLinkMessage.h"

namespace Quib::HUD {

using Zelmaron::MessageExtension;

void ThreadCountLabel::Register(Engine::TypeRegistry& types) {
    types.Component<ThreadCountLabel>("ThreadCountLabel").Field("offset", &ThreadCountLabel::offset);
}

void ThreadCountLabel::OnCreate() {
    Show(-1);
    Disposables().Add(MessageExtension::Receive<Collectibles::Message::HeroStackLinkMessage>().Subscribe(
        [this](const Collectibles::Message::HeroStackLinkMessage& message) {
            Hero::HeroStack* stack = message.Stack();
            // A message without a stack leaves the current reference in place.
            if (!stack) return;
            stack_ = stack;
            Disposables().Add(stack->StackCount().Subscribe([this](const int& count) { Show(count); }));
        }));
    Disposables().Add(MessageExtension::Receive<Code::Quib::GameEvents::Messages::TapToPlayEndedMessage>().First().Subscribe(
        [this](const auto&) {
            running_ = true;
            // Redraws the stored count, as the tap itself brings none: a 12 received earlier
            // appears now.
            Show(count_);
        }));
    Disposables().Add(MessageExtension::Receive<Zelmaron::Service::Message::EndGameMessage>().First().Subscribe(
        [this](const auto&) { GetGameObject().SetActive(false); }));
}

void ThreadCountLabel::Show(int count) {
    count_ = count;
    if (auto* label = Get<Engine::Graphics::TextLabel>()) {
        // A negative count means none is known, so -1 gives an empty text, while 0 shows as "0"
        // once running.
        label->SetText(count < 0 || !running_ ? std::string() : std::to_string(count));
    }
}

void ThreadCountLabel::OnLateUpdate() {
    if (const Hero::HeroStack* stack = stack_.Get()) GetTransform().SetPosition(stack->GetTransform().Position() + offset);
}

}  // namespace Quib::HUD
