#pragma once
// A state of a StateMachine<T>, known by its name.
#include "engine/async/AwaitableTask.h"

namespace Zelmaron::StateMachine {

template <class T>
class StateMachine;

template <class T>
class IState {
public:
    virtual ~IState() = default;

    // Compared by value with the names the machine is asked for.
    virtual T StateName() const = 0;
    // Once, when the machine is made.
    virtual void Initialize(StateMachine<T>& stateMachine) = 0;
    virtual void ActivateState() = 0;
    // The machine activates the next state when the returned task has ended. The machine owns
    // its states: a deactivation that waits should wait on a token that the state's end cancels.
    virtual Engine::Async::AwaitableTask Deactivate() = 0;
};

}  // namespace Zelmaron::StateMachine
