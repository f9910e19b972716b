/*
 * Fills the level number into a text component. OnCreate subscribes to the level service's message
 * and OnStart publishes the request for it, so the listener is in place before an answer can come.
 */
#include "hud/LevelNumberText.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/components/Text.h"
#include "flow/level/LevelService.h"
#include "flow/level/LevelServiceMessage.h"
#include "flow/strings/LocalizedText.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"

namespace Quib::HUD {

using Zelmaron::MessageExtension;
using Zelmaron::Service::Message::GetLevelServiceMessage;
using Zelmaron::Service::Message::LevelServiceMessage;

void LevelNumberText::Register(Engine::TypeRegistry& types) { types.Component<LevelNumberText>("LevelNumberText"); }

void LevelNumberText::OnCreate() {
    Disposables().Add(MessageExtension::Receive<LevelServiceMessage>().Subscribe([this](const LevelServiceMessage& message) {
        // A message without a service leaves the text as it was; each later message with one
        // writes the number again.
        if (const auto* service = message.LevelService()) {
            LocalizedText::ShowOn(Get<Engine::Ui::Text>(), {{"level", std::to_string(service->LevelNumber())}});
        }
    }));
}

void LevelNumberText::OnStart() { MessageExtension::Publish(GetLevelServiceMessage{}); }

}  // namespace Quib::HUD
