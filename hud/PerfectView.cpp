/*
 * Shows a banner for a set time whenever the perfect message arrives. The view prepares the banner
 * and subscribes in OnCreate, and a timer started by each message does the showing and hiding.
 */
#include "hud/PerfectView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "kit/bus/HudMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/time/Timer.h"

namespace Quib::HUD {

using Zelmaron::Misc::Runtime::Timer;

void PerfectView::Register(Engine::TypeRegistry& types) {
    types.Component<PerfectView>("PerfectView")
        .Field("durationOfTextDisplay", &PerfectView::durationOfTextDisplay, Engine::AtLeast{0})
        .Field("perfectText", &PerfectView::perfectText);
}

void PerfectView::SetBannerActive(bool active) {
    if (Engine::GameObject* banner = perfectText.Get()) banner->SetActive(active);
}

void PerfectView::OnCreate() {
    if (Engine::GameObject* banner = perfectText.Get()) GetRuntime().Prepare(*banner);
    Disposables().Add(Zelmaron::MessageExtension::Receive<Message::PerfectTextDisplayMessage>().Subscribe(
        [this](const Message::PerfectTextDisplayMessage&) {
            // Bound to the view: the hide step never outlives it.
            Timer::RunBeforeAndAfter(
                durationOfTextDisplay, [this] { SetBannerActive(true); }, [this] { SetBannerActive(false); }, *this);
        }));
}

}  // namespace Quib::HUD
