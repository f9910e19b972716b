/*
 * Connects a screen to the level service and guards what its button may do. Bind subscribes to the
 * service's message at creation, OnStart asks for it, and the answer fills levelService, on which
 * CanAct and thus each click depend.
 */
#include "flow/screens/ScreenBase.h"

#include "engine/core/Runtime.h"
#include "engine/ui/components/Button.h"
#include "flow/level/LevelService.h"
#include "flow/level/LevelServiceMessage.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"

namespace Zelmaron::HUD::Runtime {

using Service::Message::GetLevelServiceMessage;
using Service::Message::LevelServiceMessage;

void ScreenBase::Bind() {
    // Must be subscribed before OnStart publishes its request, or the answer given inside that
    // publish would be missed.
    Disposables().Add(MessageExtension::Receive<LevelServiceMessage>().Subscribe(
        [this](const LevelServiceMessage& message) { levelService = message.LevelService(); }));
}

// The level service answers inside the publish, so `levelService` is set when it returns.
void ScreenBase::OnStart() {
    if (_buttonNextLevel) MessageExtension::Publish(GetLevelServiceMessage{});
}

bool ScreenBase::CanAct() const { return levelService && !GetRuntime().HasPendingLoad(); }

void ScreenBase::OnClick(void (*action)(ScreenBase& screen, Service::Runtime::LevelService& levelService)) {
    Engine::Ui::Button* button = _buttonNextLevel.Get();
    if (!button) return;
    Disposables().Add(button->AddListener([this, action] {
        // Checked at click time, because at Bind the service is not known yet.
        if (CanAct()) action(*this, *levelService);
    }));
}

}  // namespace Zelmaron::HUD::Runtime
