/*
 * Switches three lists of HUD objects on and off as the run moves from waiting to running to
 * ended. OnCreate sets the starting state and then subscribes to the tap and end messages. Each
 * subscription acts on its first message only.
 */
#include "hud/HudPhases.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "kit/bus/GameEventsMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"

namespace Quib::HUD {

using Zelmaron::MessageExtension;

void HudPhases::Register(Engine::TypeRegistry& types) {
    types.Component<HudPhases>("HudPhases")
        .Field("beforeTap", &HudPhases::beforeTap)
        .Field("duringRun", &HudPhases::duringRun)
        .Field("untilEnd", &HudPhases::untilEnd);
}

void HudPhases::SetActive(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects) {
        // Empty references are skipped, so a list may hold objects that are gone.
        if (Engine::GameObject* o = object.Get()) o->SetActive(active);
    }
}

void HudPhases::OnCreate() {
    SetActive(beforeTap, true);
    // The later call wins: an object in both beforeTap and duringRun starts hidden and appears at
    // the tap.
    SetActive(duringRun, false);
    SetActive(untilEnd, true);
    Disposables().Add(MessageExtension::Receive<Code::Quib::GameEvents::Messages::TapToPlayEndedMessage>().First().Subscribe(
        [this](const auto&) {
            SetActive(beforeTap, false);
            SetActive(duringRun, true);
        }));
    Disposables().Add(MessageExtension::Receive<Zelmaron::Service::Message::EndGameMessage>().First().Subscribe(
        [this](const auto&) {
            SetActive(beforeTap, false);
            SetActive(duringRun, false);
            SetActive(untilEnd, false);
        }));
}

}  // namespace Quib::HUD
