/*
 * Implements what components share: access to their object and runtime, the enabled flag, tick
 * lists and per-frame streams. Changes are recorded in the component first and reach the runtime
 * only once its state allows. The streams test the owner on every frame instead of subscribing
 * anew when it is switched on or off.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }
Runtime& Component::GetRuntime() const { return gameObject_->GetRuntime(); }
std::string_view Component::TypeName() const { return type_ ? std::string_view(type_->name) : std::string_view(); }

bool Component::IsActiveAndEnabled() const {
    // Destruction is tested first, so a destroyed component never reaches for its object.
    return enabled_ && !IsDestroyed() && gameObject_->ActiveInHierarchy();
}

void Component::TickOn(Tick tick) {
    ticks_ |= TickBit(tick);
    // In a constructor gameObject_ is still null; enabledCalled_ is false then, so only the bit is
    // kept and the runtime is not touched.
    if (enabledCalled_ && !destroying_) GetRuntime().JoinTick(*this, tick);
}

void Component::TickOff(Tick tick) {
    ticks_ &= static_cast<std::uint8_t>(~TickBit(tick));
    if (created_) GetRuntime().LeaveTick(*this, tick);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before creation only the flag changes, and no hook is due.
    if (IsDestroyed() || !created_) return;
    if (enabled) {
        if (gameObject_->ActiveInHierarchy()) GetRuntime().EnableComponent(*this);
    } else {
        GetRuntime().DisableComponent(*this);
    }
}

namespace {
Rx::Observable<Rx::Unit> FrameStream(Rx::Subject<Rx::Unit>& subject, const Component& owner) {
    // The subject is held by reference and must outlive the stream; the owner is held by a Ref,
    // checked for null on each emission.
    return Rx::Observable<Rx::Unit>([&subject, owner = Ref<const Component>(&owner)](auto next) {
        return subject.Subscribe([owner, next = std::move(next)](const Rx::Unit& u) {
            const Component* c = owner.Get();
            if (c && c->IsActiveAndEnabled()) next(u);
        });
    });
}
}  // namespace

Rx::Observable<Rx::Unit> Component::EveryUpdate() { return FrameStream(GetRuntime().UpdateSubject(), *this); }
Rx::Observable<Rx::Unit> Component::EveryLateUpdate() { return FrameStream(GetRuntime().LateUpdateSubject(), *this); }

}  // namespace Engine
