#pragma once
// The screen of a won level: its button reports the level as completed (with the counter before
// it grows) and loads the next level. It shows the level just won, the stars of the run (the
// earned ones pop in one after another, the others stay dim), the coins the run paid counting up
// from 0, and the finish gate reached with its coin multiplier.
#include <vector>

#include "engine/core/Object.h"
#include "flow/screens/IRunProgress.h"
#include "flow/screens/ScreenBase.h"

namespace Quib::Collectibles {
class CoinWallet;
}

namespace Zelmaron::HUD::Runtime {

class VictoryScreen final : public ScreenBase {
public:
    static void Register(Engine::TypeRegistry& types);

protected:
    void Bind() override;
    void OnStart() override;

private:
    void ShowResults();
    void ShowStars(int earned);
    void CountCoins(int paid);

    std::vector<Engine::Ref<Engine::Ui::Text>> stars;
    Engine::Ref<Engine::Ui::Text> coinsText;
    Engine::Ref<Engine::Ui::Text> gateText;
    Engine::Ref<Quib::Collectibles::CoinWallet> wallet;
    Engine::Ref<Quib::HUD::IRunProgress> progress;
};

}  // namespace Zelmaron::HUD::Runtime
