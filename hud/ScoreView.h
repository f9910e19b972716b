#pragma once
// The score label of the HUD: shows the player's coin total, kept up to date by the wallet.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class TypeRegistry;
namespace Ui {
class Text;
}
}  // namespace Engine
namespace Quib::Collectibles {
class CoinWallet;
}

namespace Quib::HUD {

class ScoreView final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

protected:
    void OnCreate() override;

private:
    void Show(int total);

    Engine::Ref<Engine::Ui::Text> scoreText;
    Engine::Ref<Collectibles::CoinWallet> wallet;
    int _counter = 0;
    std::string _scoreText;
};

}  // namespace Quib::HUD
