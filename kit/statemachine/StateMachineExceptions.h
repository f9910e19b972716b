#pragma once
// The errors of a state machine. Each takes no message, a message, or a message and the error
// that caused it.
#include <exception>
#include <stdexcept>
#include <string>

namespace Zelmaron::StateMachine::Exceptions {

class StateMachineException : public std::runtime_error {
public:
    explicit StateMachineException(const std::string& message, std::exception_ptr inner = nullptr)
        : std::runtime_error(message), inner_(std::move(inner)) {}
    // The error that caused this one; null when there is none.
    const std::exception_ptr& Inner() const { return inner_; }

private:
    std::exception_ptr inner_;
};

// A requested state name matches no state of the machine.
class StateNotFoundExceptions : public StateMachineException {
public:
    StateNotFoundExceptions() : StateMachineException("the state machine has no state of the requested name") {}
    explicit StateNotFoundExceptions(const std::string& message, std::exception_ptr inner = nullptr)
        : StateMachineException(message, std::move(inner)) {}
};

// For callers that refuse a machine without states themselves; the machine reports an empty list
// as a StateNotFoundExceptions, like any other name it does not have.
class NoStatesAddedException : public StateMachineException {
public:
    NoStatesAddedException() : StateMachineException("the state machine has no states") {}
    explicit NoStatesAddedException(const std::string& message, std::exception_ptr inner = nullptr)
        : StateMachineException(message, std::move(inner)) {}
};

}  // namespace Zelmaron::StateMachine::Exceptions
