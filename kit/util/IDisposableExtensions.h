#pragma once
// Filling a subscription bag from a list.
#include <memory>
#include <span>

#include "engine/rx/SubscriptionBag.h"

namespace Zelmaron::Extension::Runtime {

class IDisposableExtensions {
public:
    // Adds each subscription to the bag, in list order (taking them over).
    static void AddRange(Engine::Rx::SubscriptionBag& bag, std::span<Engine::Rx::Subscription> disposables) {
        for (auto& subscription : disposables) bag.Add(std::move(subscription));
    }
    // The same for owned disposables: the bag disposes and frees them.
    static void AddRange(Engine::Rx::SubscriptionBag& bag, std::span<std::unique_ptr<Engine::Rx::IDisposable>> disposables) {
        for (auto& disposable : disposables) {
            if (disposable) bag.Add(std::move(disposable));
        }
    }
};

}  // namespace Zelmaron::Extension::Runtime
