/*
 * Keeps a component's wishes (enabled flag, wanted tick lists) apart from its membership in the
 * runtime's lists. A tick is wanted through TickOn or through frame-stream subscribers, and the
 * runtime is told only when the combined answer matters. Before creation the calls just record
 * flags, which the runtime reads when it enables the component. During the walk of a list the
 * runtime calls PublishFrame, which passes the frame on to the subscribers.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/rx/Subject.h"

namespace Engine {

struct Component::FrameStreams {
    Rx::Subject<Rx::Unit> update;
    Rx::Subject<Rx::Unit> lateUpdate;
    int updateSubscribers = 0;
    int lateUpdateSubscribers = 0;
};

Component::Component() = default;
Component::~Component() = default;

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }
Runtime& Component::GetRuntime() const { return gameObject_->GetRuntime(); }
std::string_view Component::TypeName() const { return type_ ? std::string_view(type_->name) : std::string_view(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && gameObject_->ActiveInHierarchy();
}

void Component::TickOn(Tick tick) {
    ticks_ |= TickBit(tick);
    // In a constructor enabledCalled_ is still false, so GetRuntime() is not reached while
    // gameObject_ is null; enabling joins the recorded ticks later.
    if (enabledCalled_ && !destroying_) GetRuntime().JoinTick(*this, tick);
}

void Component::TickOff(Tick tick) {
    ticks_ &= static_cast<std::uint8_t>(~TickBit(tick));
    // Stream subscribers may still hold the list, so the component leaves only when neither source
    // wants the tick.
    if (created_ && !(WantedTicks() & TickBit(tick))) GetRuntime().LeaveTick(*this, tick);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before creation the flag alone is enough: the runtime checks it when it creates and enables
    // the component.
    if (IsDestroyed() || !created_) return;
    if (enabled) {
        if (gameObject_->ActiveInHierarchy()) GetRuntime().EnableComponent(*this);
    } else {
        GetRuntime().DisableComponent(*this);
    }
}

Rx::Observable<Rx::Unit> Component::FrameStream(Tick tick) {
    // Nothing happens until someone subscribes, and the Ref gives an empty subscription if the
    // component is destroyed by then.
    return Rx::Observable<Rx::Unit>([owner = Ref<Component>(this), tick](Rx::Observable<Rx::Unit>::Handler next) {
        Component* c = owner.Get();
        if (!c) return Rx::Subscription{};
        if (!c->streams_) c->streams_ = std::make_unique<FrameStreams>();
        Rx::Subject<Rx::Unit>& subject = tick == Tick::Update ? c->streams_->update : c->streams_->lateUpdate;
        Rx::Subscription inner = subject.Subscribe(std::move(next));
        c->StreamSubscribed(tick, +1);
        return Rx::Subscription([owner, tick, inner = std::move(inner)]() mutable {
            inner.Dispose();
            if (Component* alive = owner.Get()) alive->StreamSubscribed(tick, -1);
        });
    });
}

// Acts only when the count goes from 0 to 1 or back to 0. If TickOn also asked for the tick, the
// last subscriber leaving clears the stream bit but the component stays in the list.
void Component::StreamSubscribed(Tick tick, int change) {
    int& count = tick == Tick::Update ? streams_->updateSubscribers : streams_->lateUpdateSubscribers;
    count += change;
    const std::uint8_t bit = TickBit(tick);
    if (count > 0 && !(streamTicks_ & bit)) {
        streamTicks_ |= bit;
        if (enabledCalled_ && !destroying_) GetRuntime().JoinTick(*this, tick);
    } else if (count == 0 && (streamTicks_ & bit)) {
        streamTicks_ &= static_cast<std::uint8_t>(~bit);
        if (created_ && !(WantedTicks() & bit)) GetRuntime().LeaveTick(*this, tick);
    }
}

void Component::PublishFrame(Tick tick) {
    // Its hook may have disabled it: it then left the list.
    if (!streams_ || !(joined_ & TickBit(tick))) return;
    if (tick == Tick::Update) {
        streams_->update.OnNext(Rx::Unit{});
    } else {
        streams_->lateUpdate.OnNext(Rx::Unit{});
    }
}

Rx::Observable<Rx::Unit> Component::EveryUpdate() { return FrameStream(Tick::Update); }
Rx::Observable<Rx::Unit> Component::EveryLateUpdate() { return FrameStream(Tick::LateUpdate); }

}  // namespace Engine
