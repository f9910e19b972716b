#pragma once
// A state machine over a fixed list of states named by values of T (an enum, typically). It
// activates its starting state when made; a switch first lets the current state end its
// asynchronous deactivation, then activates the new one. Main thread only; nothing stops a second
// switch from starting while a first one still waits, and each goes on by itself.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/Anchor.h"
#include "engine/async/Task.h"
#include "engine/io/Enum.h"
#include "engine/log/Log.h"
#include "kit/statemachine/IState.h"
#include "kit/statemachine/StateMachineExceptions.h"

namespace Zelmaron::StateMachine {

template <class T>
class StateMachine {
public:
    using States = std::vector<std::unique_ptr<IState<T>>>;

    // Initializes every state in list order, then activates `startingState`; throws
    // StateNotFoundExceptions when no state has that name (an empty list included).
    StateMachine(States availableStates, T startingState) : _availableStates(std::move(availableStates)) {
        for (const auto& state : _availableStates) state->Initialize(*this);
        Activate(startingState);
    }
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    const T& CurrentStateName() const { return currentStateName; }
    IState<T>& CurrentState() const { return *currentState_; }
    const States& AvailableStates() const { return _availableStates; }

    // Switches to the state named `newState` unless it is current. Errors (a failing deactivation,
    // an unknown name) end the switch and go to the error log, never to the caller; after an
    // unknown name the old state stays current, deactivated.
    void SetStateAsync(T newState) { Switch(std::move(newState)); }

    // Switches to the state after the current one in the list; the last one has none.
    void SetNextStateAsync() {
        for (std::size_t i = 0; i + 1 < _availableStates.size(); ++i) {
            if (_availableStates[i].get() == currentState_) {
                SetStateAsync(_availableStates[i + 1]->StateName());
                return;
            }
        }
    }

    // One line per state, in list order.
    void PrintAvailableStates() const {
        for (const auto& state : _availableStates) Engine::Log::Info(NameText(state->StateName()));
    }

private:
    Engine::Async::Task Switch(T newState) {
        if (currentState_->StateName() == newState) co_return;
        const Engine::Async::AnchorWatch alive = _anchor.Watch();
        co_await currentState_->Deactivate();
        // The machine may have gone while its state was deactivating.
        if (!Engine::Async::IsAlive(alive)) co_return;
        Activate(newState);
    }

    // The first state of that name.
    void Activate(const T& name) {
        for (const auto& state : _availableStates) {
            if (state->StateName() == name) {
                currentState_ = state.get();
                state->ActivateState();
                currentStateName = state->StateName();
                return;
            }
        }
        throw Exceptions::StateNotFoundExceptions();
    }

    static std::string NameText(const T& name) {
        if constexpr (Engine::NamedEnum<T>) {
            return std::string(Engine::EnumToString(name));
        } else if constexpr (std::is_enum_v<T>) {
            return std::to_string(static_cast<std::underlying_type_t<T>>(name));
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(name));
        } else {
            return std::to_string(name);
        }
    }

    T currentStateName{};
    const States _availableStates;
    IState<T>* currentState_ = nullptr;
    Engine::Async::Anchor _anchor;
};

}  // namespace Zelmaron::StateMachine
