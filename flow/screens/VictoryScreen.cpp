#include "flow/screens/VictoryScreen.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/components/Button.h"
#include "engine/ui/components/Text.h"
#include "flow/coins/CoinWallet.h"
#include "flow/level/LevelService.h"
#include "flow/strings/LocalizedText.h"
#include "kit/analytics/ZelmaronAnalytics.h"

namespace Zelmaron::HUD::Runtime {

using Code::Zelmaron::Analytics::ZelmaronAnalytics;
using Quib::HUD::LocalizedText;

void VictoryScreen::Register(Engine::TypeRegistry& types) {
    RegisterBase(types.Component<VictoryScreen>("VictoryScreen"))
        .Field("coinsText", &VictoryScreen::coinsText)
        .Field("gateText", &VictoryScreen::gateText)
        .Field("wallet", &VictoryScreen::wallet)
        .Field("progress", &VictoryScreen::progress);
}

void VictoryScreen::OnStart() {
    ScreenBase::OnStart();
    OnClick([](ScreenBase&, Service::Runtime::LevelService& service) {
        ZelmaronAnalytics::LogLevelComplete(service.GetCounterLevels());
        service.LoadNextScene({});
    });
    ShowResults();
}

void VictoryScreen::ShowResults() {
    if (levelService) LocalizedText::ShowOn(TextTitle(), {{"level", std::to_string(levelService->GetCounterLevels())}});
    if (const auto* w = wallet.Get()) LocalizedText::ShowOn(coinsText.Get(), {{"coins", std::to_string(w->RunCoins())}});
    if (const auto* p = progress.Get(); p && p->GateCount() > 0) {
        LocalizedText::ShowOn(gateText.Get(), {{"gate", std::to_string(p->GatesReached())},
                                               {"gates", std::to_string(p->GateCount())}});
    }
}

}  // namespace Zelmaron::HUD::Runtime
