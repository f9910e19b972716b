/*
 * Fills the victory card and leads on to the next level. OnStart first lets the base obtain the
 * level service, then ShowResults reads the run's progress and the coin wallet once and hands the
 * numbers to the texts and tweens. The stars and the coin count share the card's pop-in time as
 * their base delay, so they begin only after it.
 */
#include "flow/screens/VictoryScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/components/Tween.h"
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
        .Field("stars", &VictoryScreen::stars)
        .Field("coinsText", &VictoryScreen::coinsText)
        .Field("gateText", &VictoryScreen::gateText)
        .Field("wallet", &VictoryScreen::wallet)
        .Field("progress", &VictoryScreen::progress);
}

void VictoryScreen::Bind() {
    ScreenBase::Bind();
    OnClick([](ScreenBase&, Service::Runtime::LevelService& service) {
        // The counter is read and logged before the load is requested, so the report names the
        // level just won.
        ZelmaronAnalytics::LogLevelComplete(service.GetCounterLevels());
        service.LoadNextScene({});
    });
}

void VictoryScreen::OnStart() {
    // Has to come first: the service answers inside this call, and ShowResults needs it for the
    // level number in the title.
    ScreenBase::OnStart();
    ShowResults();
}

namespace {
constexpr glm::vec4 kEarned{1.0f, 0.78f, 0.24f, 1.0f};
constexpr glm::vec4 kMissing{1.0f, 1.0f, 1.0f, 0.28f};
constexpr float kCardIn = 0.35f;     // the card's own pop-in
constexpr float kStarEvery = 0.22f;  // between the earned stars' pops
constexpr float kCountUp = 0.9f;
}  // namespace

void VictoryScreen::ShowResults() {
    if (levelService) LocalizedText::ShowOn(TextTitle(), {{"level", std::to_string(levelService->LevelNumber())}});
    const auto* p = progress.Get();
    // A victory shows at least one star, even when there is no progress object or it still reports
    // 0.
    ShowStars(p ? std::max(p->Stars(), 1) : 1);
    const auto* w = wallet.Get();
    CountCoins(w ? w->RunPayout() : 0);
    // With no gate that could open, the gate text is left as it is. Without a wallet the
    // multiplier reads 1.
    if (p && p->OpenableGates() > 0) {
        LocalizedText::ShowOn(gateText.Get(), {{"gate", std::to_string(p->GatesOpened())},
                                               {"gates", std::to_string(p->OpenableGates())},
                                               {"multiplier", std::to_string(w ? w->CoinMultiplier() : 1)}});
    }
}

void VictoryScreen::ShowStars(int earned) {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        Engine::Ui::Text* star = stars[i].Get();
        if (!star) continue;
        // With 2 earned, indices 0 and 1 are lit and index 2 stays dim at its own size, without a
        // tween.
        const bool lit = static_cast<int>(i) < earned;
        star->SetColor(lit ? kEarned : kMissing);
        if (!lit) continue;
        Engine::Transform& t = star->GetTransform();
        // Set to zero now, not when the tween starts, so the star stays invisible during its
        // delay.
        t.SetLocalScale(glm::vec3(0.0f));
        // The third star, index 2, waits 0.35 + 2 * 0.22 = 0.79 seconds. OutBack grows it slightly
        // past full size before it settles at 1.
        Engine::Tweens::Tween::LocalScale(t, glm::vec3(1.0f), 0.3f)
            .SetDelay(kCardIn + kStarEvery * static_cast<float>(i))
            .SetEase(Engine::Tweens::Ease::OutBack);
    }
}

// From 0 to what the run paid, after the card has come in.
void VictoryScreen::CountCoins(int paid) {
    Engine::Ui::Text* text = coinsText.Get();
    if (!text) return;
    LocalizedText::ShowOn(text, {{"coins", "0"}});
    if (paid <= 0) return;
    // The tween's callback runs after this function has returned, so it captures a Ref instead of
    // the raw pointer.
    const Engine::Ref<Engine::Ui::Text> target(text);
    // The text is made again only when the count changes, not every frame of the count.
    Engine::Tweens::Tween::Value(*this, 0.0f, static_cast<float>(paid), kCountUp, [target, shown = 0](float value) mutable {
        // Truncation means a coin is shown only once fully counted: 6.9 still reads 6. It starts
        // from shown = 0, which matches the text set above.
        const int count = static_cast<int>(value);
        if (count == shown) return;
        shown = count;
        LocalizedText::ShowOn(target.Get(), {{"coins", std::to_string(count)}});
    }).SetDelay(kCardIn).SetEase(Engine::Tweens::Ease::OutCubic);
}

}  // namespace Zelmaron::HUD::Runtime
