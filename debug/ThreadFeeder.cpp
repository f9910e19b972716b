/*
 * Learns its stack from a HeroStackLinkMessage, then feeds it from the update by key or by
 * interval.
 */
#include "debug/ThreadFeeder.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/MessageExtension.h"
#include "stack/HeroStack.h"
#include "stack/HeroStackLinkMessage.h"

namespace Quib::Debug {

void ThreadFeeder::Register(Engine::TypeRegistry& types) {
    types.Component<ThreadFeeder>("ThreadFeeder")
        .Field("threadsPerFeed", &ThreadFeeder::threadsPerFeed, Engine::Range{0, 1000})
        .Field("interval", &ThreadFeeder::interval, Engine::AtLeast{0});
}

void ThreadFeeder::OnCreate() {
    Disposables().Add(Zelmaron::MessageExtension::Receive<Collectibles::Message::HeroStackLinkMessage>().Subscribe(
        [this](const Collectibles::Message::HeroStackLinkMessage& m) { _stack = Engine::Ref<Quib::Hero::HeroStack>(m.Stack()); }));
}

void ThreadFeeder::OnUpdate() {
    Quib::Hero::HeroStack* stack = _stack.Get();
    // Until a stack is linked, key presses are ignored and no interval time builds up.
    if (!stack) return;
    bool feed = GetRuntime().Input().KeyDown(FeedKey);
    if (interval > 0.0f) {
        _elapsed += GetRuntime().GetTime().DeltaTime();
        if (_elapsed >= interval) {
            // Keeps the remainder: at an interval of 0.5, an _elapsed of 0.52 leaves 0.02 for the
            // next batch.
            _elapsed -= interval;
            feed = true;
        }
    }
    // Key and interval in the same frame give one batch, not two.
    if (feed) stack->AddThread(threadsPerFeed);
}

}  // namespace Quib::Debug
