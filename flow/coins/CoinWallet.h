#pragma once
// The player's coins: the total, kept in the store under "coins" so that it survives restarts,
// and the coins of the current run. Every AddCoinsMessage adds to both at once (a lost run keeps
// what it collected); the total reaches the database with the store's next save (the next scene
// load, or a clean end). One wallet per level scene: the run's coins start at 0 with the scene.
// A stored total that is not a coin count (negative, text, beyond the int range) is logged and
// replaced by 0. At the finish the run's coins are paid again by the multiplier the hero earned
// (FinishReachedMessage): the total gains the run's coins times the multiplier less what it
// already holds of them, once.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/rx/Observable.h"
#include "engine/rx/ObservableProperty.h"

namespace Engine {
class TypeRegistry;
}

namespace Quib::Collectibles {

class CoinWallet final : public Engine::Component {
public:
    static constexpr std::string_view KeyCoins = "coins";

    static void Register(Engine::TypeRegistry& types);

    int Total() const { return total_.Value(); }
    int RunCoins() const { return run_.Value(); }
    // What the run paid: its coins times the finish's multiplier (its coins before the finish).
    int RunPayout() const;
    int CoinMultiplier() const { return multiplier_; }
    // Publish their value on subscription and on every change.
    Engine::Rx::Observable<int> TotalChanges() { return total_.AsObservable(); }
    Engine::Rx::Observable<int> RunCoinsChanges() { return run_.AsObservable(); }
    // Adds `value` (negative spends), neither count going below 0 nor beyond the int range.
    void Add(int value);

protected:
    void OnCreate() override;

private:
    void PayOut(int multiplier);

    Engine::Rx::ObservableProperty<int> total_{0};
    Engine::Rx::ObservableProperty<int> run_{0};
    int multiplier_ = 1;
};

}  // namespace Quib::Collectibles
