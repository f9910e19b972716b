#pragma once
// A typed message bus: a subscription for T receives exactly the values published as T,
// synchronously, in subscription order. Nothing is stored; publishing to a type nobody listens to
// does nothing and allocates nothing. The game's bus is its runtime's (Runtime::Bus()).
#include <cstddef>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace Engine::Rx {

// How a message type describes itself to observers of the bus (the trace): a name and a function
// that writes its fields. Message types opt in with `static constexpr std::string_view TypeName`
// and `void Describe(nlohmann::json&) const`.
template <class T>
concept DescribedMessage = requires(const T& m, nlohmann::json& j) {
    { T::TypeName } -> std::convertible_to<std::string_view>;
    m.Describe(j);
};

class PublishObserver {
public:
    virtual ~PublishObserver() = default;
    using DescribeFn = void (*)(const void* message, nlohmann::json& out);
    virtual void OnPublish(std::string_view typeName, const void* message, DescribeFn describe) = 0;
};

class MessageBroker {
public:
    MessageBroker() = default;
    MessageBroker(const MessageBroker&) = delete;
    MessageBroker& operator=(const MessageBroker&) = delete;

    template <class T>
    void Publish(const T& message) {
        if (observer_) Notify(message);
        const std::size_t slot = SlotOf<T>();
        if (slot < subjects_.size() && subjects_[slot]) {
            static_cast<Holder<T>*>(subjects_[slot].get())->subject.OnNext(message);
        }
    }

    template <class T>
    Observable<T> Receive() {
        return Observable<T>([this](typename Observable<T>::Handler handler) {
            return SubjectFor<T>().Subscribe(std::move(handler));
        });
    }

    // One observer at a time (the trace writer); null removes it.
    void SetPublishObserver(PublishObserver* observer) { observer_ = observer; }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder final : HolderBase {
        Subject<T> subject;
    };

    static std::size_t NextSlot();
    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }

    template <class T>
    Subject<T>& SubjectFor() {
        const std::size_t slot = SlotOf<T>();
        if (slot >= subjects_.size()) subjects_.resize(slot + 1);
        if (!subjects_[slot]) subjects_[slot] = std::make_unique<Holder<T>>();
        return static_cast<Holder<T>*>(subjects_[slot].get())->subject;
    }

    template <class T>
    void Notify(const T& message) {
        if constexpr (DescribedMessage<T>) {
            observer_->OnPublish(T::TypeName, &message, [](const void* m, nlohmann::json& out) {
                static_cast<const T*>(m)->Describe(out);
            });
        } else {
            observer_->OnPublish(typeid(T).name(), &message, nullptr);
        }
    }

    std::vector<std::unique_ptr<HolderBase>> subjects_;
    PublishObserver* observer_ = nullptr;
};

}  // namespace Engine::Rx
