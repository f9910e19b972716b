/*
 * Keeps two coin counts, one for the run and one overall, and writes the overall one to the
 * key-value store whenever coins are added or paid out. OnCreate loads the stored total before it
 * subscribes, so coins arriving by message are added on top of it. Add moves both counts, while
 * PayOut raises only the total.
 */
#include "flow/coins/CoinWallet.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/MessageExtension.h"

namespace Quib::Collectibles {

void CoinWallet::Register(Engine::TypeRegistry& types) { types.Component<CoinWallet>("CoinWallet"); }

namespace {
int Added(int count, int value) {
    // Summed in long long because two ints could overflow before the clamp: 2147483647 + 1 stays
    // at 2147483647, and 5 - 20 gives 0.
    const long long sum = static_cast<long long>(count) + value;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}
}  // namespace

void CoinWallet::OnCreate() {
    if (Engine::Store::KeyValueStore* store = GetRuntime().StoreService(); store && store->HasKey(KeyCoins)) {
        const std::optional<int> stored = store->GetInt(KeyCoins);
        if (stored && *stored >= 0) {
            total_.SetValue(*stored);
        } else {
            const std::optional<std::string> text = store->GetString(KeyCoins);
            Engine::Log::Warningf("coin wallet: stored \"{}\" is {}, not a count of coins; starting from 0", KeyCoins,
                                  stored ? std::to_string(*stored) : text ? "'" + *text + "'" : "an integer beyond the int range");
            store->SetInt(KeyCoins, 0);
        }
    }
    Disposables().Add(Zelmaron::MessageExtension::Receive<Message::AddCoinsMessage>().Subscribe(
        [this](const Message::AddCoinsMessage& message) { Add(message.Value); }));
    // First() ends the subscription after one finish message, so a repeated one cannot pay the
    // bonus again.
    Disposables().Add(Zelmaron::MessageExtension::Receive<Hero::Message::FinishReachedMessage>().First().Subscribe(
        [this](const Hero::Message::FinishReachedMessage& message) { PayOut(message.CoinMultiplier()); }));
}

int CoinWallet::RunPayout() const {
    return static_cast<int>(std::min<long long>(static_cast<long long>(run_.Value()) * multiplier_, std::numeric_limits<int>::max()));
}

void CoinWallet::PayOut(int multiplier) {
    // A multiplier below 1 counts as 1, so the bonus is never negative.
    multiplier_ = std::max(multiplier, 1);
    // Add has already put the run's coins in the total, so only the difference is due: 30 coins at
    // x3 pay out 90, the bonus is 60, and a total of 130 becomes 190.
    const long long bonus = static_cast<long long>(RunPayout()) - run_.Value();
    total_.SetValue(Added(total_.Value(), static_cast<int>(std::min<long long>(bonus, std::numeric_limits<int>::max()))));
    if (Engine::Store::KeyValueStore* store = GetRuntime().StoreService()) store->SetInt(KeyCoins, total_.Value());
    Engine::Log::Infof("coin wallet: the run's {} coins paid x{}: {} in all, {} in the total", run_.Value(), multiplier_,
                       RunPayout(), total_.Value());
}

void CoinWallet::Add(int value) {
    run_.SetValue(Added(run_.Value(), value));
    total_.SetValue(Added(total_.Value(), value));
    if (Engine::Store::KeyValueStore* store = GetRuntime().StoreService()) store->SetInt(KeyCoins, total_.Value());
}

}  // namespace Quib::Collectibles
