#pragma once
// Base of everything that lives in a scene (game objects and components): an instance id unique
// among live objects for the run of the program, and an anchor that weak handles watch, so a
// destroyed object is detectable by anyone still holding it.
#include <memory>
#include <type_traits>

#include "engine/async/Anchor.h"

namespace Engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int InstanceId() const { return instanceId_; }
    // True from the moment destruction begins (end of frame, or DestroyNow).
    bool IsDestroyed() const { return !anchor_.Alive(); }

    Async::AnchorWatch Watch() const { return anchor_.Watch(); }

protected:
    Object();
    void MarkDestroyed() { anchor_.Release(); }

private:
    int instanceId_;
    Async::Anchor anchor_;
};

// A weak handle to a live object, component or interface of a component. Get() is null once the
// object is destroyed; holding a Ref never touches freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // `owner` is the Object that `ptr` belongs to (the component itself for interface pointers).
    Ref(T* ptr, const Object* owner) : ptr_(ptr), anchor_(ptr && owner ? owner->Watch() : nullptr) {}
    template <class U>
        requires std::is_base_of_v<Object, U> && std::is_convertible_v<U*, T*>
    Ref(U* object) : Ref(object, object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.RawUnchecked()), anchor_(other.AnchorPtr()) {}

    static Ref FromParts(T* ptr, Async::AnchorWatch anchor) {
        Ref r;
        r.ptr_ = ptr;
        r.anchor_ = std::move(anchor);
        return r;
    }

    T* Get() const { return Async::IsAlive(anchor_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True if this handle was ever set and its object is gone.
    bool IsDestroyed() const { return anchor_ && !anchor_->alive; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    T* RawUnchecked() const { return ptr_; }
    const Async::AnchorWatch& AnchorPtr() const { return anchor_; }

private:
    T* ptr_ = nullptr;
    Async::AnchorWatch anchor_;
};

}  // namespace Engine
