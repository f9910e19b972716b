/*
 * Hides the type of a callable behind a static table of operations, one table per closure type.
 * Construct places the closure and then sets `ops_`, which from there on decides how it is called,
 * copied, moved and destroyed; a null `ops_` is the empty state. Assignment is built from two
 * steps: Reset ends the old closure, then Take brings over the new one and leaves its source
 * empty.
 */
#pragma once
// Callables that do not use the heap: a closure of up to 32 bytes sits in place, a larger one in a
// block of the pool. `Function` is copyable (as std::function, its closures must be), and
// `UniqueFunction` move-only (its closures may hold move-only things: a subscription). An empty one
// (default, null, or made from a null pointer or an empty callable) must not be called.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/memory/BlockPool.h"

namespace Engine::Memory {

template <class Signature, bool Copyable>
class BasicFunction;

namespace Detail {
template <class T>
struct IsBasicFunction : std::false_type {};
template <class S, bool C>
struct IsBasicFunction<BasicFunction<S, C>> : std::true_type {};
template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};

// Kinds of callables that may be empty, and then make an empty function.
template <class D>
constexpr bool kMayBeEmpty = std::is_pointer_v<D> || std::is_member_pointer_v<D> || IsBasicFunction<D>::value ||
                             IsStdFunction<D>::value;
}  // namespace Detail

template <class R, class... Args, bool Copyable>
class BasicFunction<R(Args...), Copyable> {
public:
    static constexpr std::size_t kInlineSize = 32;

    BasicFunction() noexcept = default;
    BasicFunction(std::nullptr_t) noexcept {}

    // The class itself is excluded so that copies and moves reach their own constructors. The call
    // is checked on `D&` because the stored closure is invoked as an lvalue.
    template <class F, class D = std::decay_t<F>>
        requires(!std::is_same_v<D, BasicFunction> && std::is_invocable_r_v<R, D&, Args...> &&
                 (!Copyable || std::is_copy_constructible_v<D>))
    BasicFunction(F&& callable) {
        // Without this test, an empty `Function` turned into a `UniqueFunction` would be wrapped
        // as a closure, and the result would compare as not null.
        if constexpr (Detail::kMayBeEmpty<D>) {
            if (!callable) return;
        }
        Construct<D>(std::forward<F>(callable));
    }

    BasicFunction(const BasicFunction& other)
        requires Copyable
    {
        // `ops_` is still null here; Construct, reached through the table, sets it once the copy
        // exists.
        if (other.ops_) other.ops_->copy(other, *this);
    }
    BasicFunction(BasicFunction&& other) noexcept { Take(other); }

    BasicFunction& operator=(const BasicFunction& other)
        requires Copyable
    {
        if (this != &other) {
            // The copy is made before the old closure is dropped, so if copying throws, this
            // object keeps what it had.
            BasicFunction copy(other);
            Reset();
            Take(copy);
        }
        return *this;
    }
    BasicFunction& operator=(BasicFunction&& other) noexcept {
        // On self-move, Reset would destroy the closure that Take is about to fetch.
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }
    BasicFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    template <class F>
        requires std::is_constructible_v<BasicFunction, F&&> && (!std::is_same_v<std::decay_t<F>, BasicFunction>)
    BasicFunction& operator=(F&& callable) {
        return *this = BasicFunction(std::forward<F>(callable));
    }

    ~BasicFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }
    friend bool operator==(const BasicFunction& f, std::nullptr_t) noexcept { return f.ops_ == nullptr; }

    // Const applies to the wrapper only: the closure is called as non-const, so a mutable lambda
    // can change its state here.
    R operator()(Args... args) const { return ops_->call(Target(), std::forward<Args>(args)...); }

private:
    struct Ops {
        R (*call)(void* target, Args&&... args);
        void (*copy)(const BasicFunction& from, BasicFunction& to);
        void (*move)(BasicFunction& from, BasicFunction& to) noexcept;  // leaves `from` without its closure
        void (*destroy)(BasicFunction& f) noexcept;
        bool inPlace;
    };

    // Moving between wrappers is noexcept, so a closure whose move may throw goes to the pool,
    // where only its pointer moves. With 8-byte pointers, four captured pointers (32 bytes) fit in
    // place and a fifth (40 bytes) does not.
    template <class D>
    static constexpr bool kInPlace = sizeof(D) <= kInlineSize && alignof(D) <= alignof(void*) &&
                                     std::is_nothrow_move_constructible_v<D>;

    template <class D>
    static D* Stored(const BasicFunction& f) noexcept {
        if constexpr (kInPlace<D>) {
            return std::launder(reinterpret_cast<D*>(const_cast<unsigned char*>(f.storage_)));
        } else {
            return *std::launder(reinterpret_cast<D* const*>(f.storage_));
        }
    }

    // Expects no live closure in this object, since the storage is overwritten without a destroy.
    template <class D, class... A>
    void Construct(A&&... a) {
        static_assert(alignof(D) <= alignof(std::max_align_t), "a closure this aligned needs its own storage");
        if constexpr (kInPlace<D>) {
            ::new (static_cast<void*>(storage_)) D(std::forward<A>(a)...);
        } else {
            void* block = BlockPool::Allocate(sizeof(D));
            try {
                ::new (static_cast<void*>(storage_)) D*(::new (block) D(std::forward<A>(a)...));
            } catch (...) {
                // `ops_` has not been set yet, so nothing else would give the block back.
                BlockPool::Free(block, sizeof(D));
                throw;
            }
        }
        ops_ = &kOps<D>;
    }

    template <class D>
    static R Call(void* target, Args&&... args) {
        // A void signature accepts a callable that returns something; the result is dropped.
        if constexpr (std::is_void_v<R>) {
            std::invoke(*static_cast<D*>(target), std::forward<Args>(args)...);
        } else {
            return std::invoke(*static_cast<D*>(target), std::forward<Args>(args)...);
        }
    }
    template <class D>
    static void Copy(const BasicFunction& from, BasicFunction& to) {
        // The table takes the address of Copy for move-only closures too, so the body must compile
        // for them and is then empty.
        if constexpr (std::is_copy_constructible_v<D>) to.template Construct<D>(*Stored<D>(from));
    }
    template <class D>
    static void Move(BasicFunction& from, BasicFunction& to) noexcept {
        if constexpr (kInPlace<D>) {
            // In place, the closure is moved and the old one destroyed at once, because Take
            // clears the source's `ops_` and its destructor will then do nothing.
            D* source = Stored<D>(from);
            ::new (static_cast<void*>(to.storage_)) D(std::move(*source));
            source->~D();
        } else {
            ::new (static_cast<void*>(to.storage_)) D*(Stored<D>(from));
        }
    }
    template <class D>
    static void Destroy(BasicFunction& f) noexcept {
        D* target = Stored<D>(f);
        target->~D();
        // The size must match the one given to Allocate, as the pool picks the free list from it:
        // a 40-byte closure comes from the 64-byte list and returns there.
        if constexpr (!kInPlace<D>) BlockPool::Free(target, sizeof(D));
    }
    template <class D>
    static constexpr Ops kOps{&Call<D>, &Copy<D>, &Move<D>, &Destroy<D>, kInPlace<D>};

    // The closure's type is not known here, so the table's flag tells whether the storage holds
    // the closure or a pointer to it.
    void* Target() const noexcept {
        auto* bytes = const_cast<unsigned char*>(storage_);
        return ops_->inPlace ? static_cast<void*>(bytes) : *std::launder(reinterpret_cast<void**>(bytes));
    }
    // Call only on an empty object: a closure still held here would be overwritten and never
    // destroyed.
    void Take(BasicFunction& other) noexcept {
        if (!other.ops_) return;
        other.ops_->move(other, *this);
        ops_ = std::exchange(other.ops_, nullptr);
    }
    void Reset() noexcept {
        // `ops_` is cleared before the destroy, so a closure whose destructor reaches back to this
        // object finds it empty.
        if (const Ops* ops = std::exchange(ops_, nullptr)) ops->destroy(*this);
    }

    // Left uninitialised; the bytes mean something only while `ops_` is set.
    alignas(void*) unsigned char storage_[kInlineSize];
    const Ops* ops_ = nullptr;
};

template <class Signature>
using Function = BasicFunction<Signature, true>;
template <class Signature>
using UniqueFunction = BasicFunction<Signature, false>;

}  // namespace Engine::Memory
