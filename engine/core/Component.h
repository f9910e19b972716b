#pragma once
// Base class of components. Hooks are optional; the runtime calls them in the documented order:
// OnCreate (the first time the object is active in the hierarchy), OnEnable, OnStart (before the
// first update after creation), OnDisable, OnDestroy. The per-frame hooks (OnUpdate, OnLateUpdate,
// OnFixedUpdate) run only for the tick lists a component joins with TickOn, while it is enabled
// and its object active. Every component has a subscription bag cleared when it is destroyed;
// a routine it runs waits with Engine::Delay(*this, s) (engine/core/OwnedWait.h) and so ends with it.
#include <memory>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Tick.h"
#include "engine/rx/Observable.h"
#include "engine/rx/SubscriptionBag.h"
#include "engine/rx/Unit.h"

namespace Engine {

class GameObject;
class Transform;
class Runtime;
struct ComponentType;

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;
    Runtime& GetRuntime() const;
    const ComponentType& Type() const { return *type_; }
    std::string_view TypeName() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsCreated() const { return created_; }

    Rx::SubscriptionBag& Disposables() { return disposables_; }

    // Per-component streams: every frame / every late frame while the component is enabled and
    // its object active. A thin wrapper over the tick lists: while the stream has subscribers the
    // component is a member of the Update (LateUpdate) list, and they are called right after its
    // OnUpdate (OnLateUpdate), in subscription order. For the plain collaborators a component owns.
    Rx::Observable<Rx::Unit> EveryUpdate();
    Rx::Observable<Rx::Unit> EveryLateUpdate();

    // Lookups relative to this component's object (see GameObject).
    template <class T>
    T* Get() const;
    template <class T>
    T* GetInParents(bool includeInactive = false) const;
    template <class T>
    T* GetInChildren(bool includeInactive = false) const;

    // Creation order: the type's order from the build list, then creation sequence (hierarchy
    // order); the order of OnCreate, OnStart and of every tick list.
    static bool CreatedBefore(const Component& a, const Component& b) {
        return a.order_ != b.order_ ? a.order_ < b.order_ : a.sequence_ < b.sequence_;
    }

protected:
    Component();

    // Joins (or leaves) the tick list `tick` from now on; usually called in the constructor.
    void TickOn(Tick tick);
    void TickOff(Tick tick);

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class SceneBuilder;
    friend class TickList;

    struct FrameStreams;
    Rx::Observable<Rx::Unit> FrameStream(Tick tick);
    void StreamSubscribed(Tick tick, int change);
    // The tick lists it belongs in: asked for with TickOn, or held by stream subscribers.
    std::uint8_t WantedTicks() const { return ticks_ | streamTicks_; }
    // Called by the runtime's walk of the Update / LateUpdate list after the hook.
    void PublishFrame(Tick tick);

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroying_ = false;
    bool startQueued_ = false;    // in the runtime's pending-start list
    long long sequence_ = 0;      // creation sequence, for deterministic ordering
    int order_ = 0;               // the type's creation order in this runtime's build list
    std::uint8_t ticks_ = 0;      // tick lists asked for (TickBit)
    std::uint8_t streamTicks_ = 0;  // tick lists its frame streams' subscribers need
    std::uint8_t joined_ = 0;     // tick lists it is a member of now
    std::uint8_t listed_ = 0;     // tick lists that hold it (members, or left and not yet dropped)
    Rx::SubscriptionBag disposables_;
    std::unique_ptr<FrameStreams> streams_;  // made by the first frame-stream subscription
};

}  // namespace Engine
