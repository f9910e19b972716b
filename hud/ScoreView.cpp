/*
 * Writes each total sent by the coin wallet into a text component.
 */
#include "hud/ScoreView.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/components/Text.h"
#include "flow/coins/CoinWallet.h"

namespace Quib::HUD {

void ScoreView::Register(Engine::TypeRegistry& types) {
    types.Component<ScoreView>("ScoreView").Field("scoreText", &ScoreView::scoreText).Field("wallet", &ScoreView::wallet);
}

void ScoreView::OnCreate() {
    // Without a wallet nothing is subscribed, and the label keeps the text it had.
    if (Collectibles::CoinWallet* w = wallet.Get()) {
        Disposables().Add(w->TotalChanges().Subscribe([this](const int& total) { Show(total); }));
    }
}

void ScoreView::Show(int total) {
    // The total and its text are stored even when there is no label to show them.
    _counter = total;
    _scoreText = std::to_string(total);
    if (Engine::Ui::Text* text = scoreText.Get()) text->SetValue(_scoreText);
}

}  // namespace Quib::HUD
