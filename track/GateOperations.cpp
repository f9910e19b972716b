/*
 * Turns each gate's arithmetic into calls on the hero's stack: gains go through one AddThread,
 * losses through repeated TryRemove. The count is read when an operation is performed, not when it
 * is built, so earlier gates are taken into account. Once the stack is gone performing does
 * nothing, while the label still works, as it needs only the argument.
 */
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <stdexcept>

#include "engine/log/Log.h"
#include "stack/HeroStack.h"
#include "track/AdditionOperation.h"
#include "track/DivisionOperation.h"
#include "track/MultiplicationOperation.h"
#include "track/SubtractionOperation.h"

namespace Quib::Interactive {

namespace {

// Takes 64 bits so that the callers' products and differences of two ints cannot overflow before
// the clamp: 2000000000 times 2 gives 2147483647.
int Saturate(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// Removals past the empty stack do nothing, so they stop there.
void RemoveThreads(Hero::HeroStack& stack, long long count) {
    // A count of zero or less removes nothing, since the loop never starts.
    for (long long i = 0; i < count; ++i) {
        if (!stack.TryRemove()) return;
    }
}

// UTF-8 of a character code below 0x800.
std::string Utf8(int code) {
    if (code < 0x80) return std::string(1, static_cast<char>(code));
    // For 247, the division sign, the shift leaves 3 and the mask 0x37, which gives the bytes 0xC3
    // 0xB7.
    return {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
}

}  // namespace

StackOperation::StackOperation(Hero::HeroStack& heroStack, int argument) : _heroStack(&heroStack), _argument(argument) {}

void AdditionOperation::PerformOperation() const {
    if (Hero::HeroStack* stack = _heroStack.Get()) stack->AddThread(_argument);
}

std::string AdditionOperation::ToString() const { return "+" + std::to_string(_argument); }

void SubtractionOperation::PerformOperation() const {
    if (Hero::HeroStack* stack = _heroStack.Get()) RemoveThreads(*stack, _argument);
}

std::string SubtractionOperation::ToString() const { return "-" + std::to_string(_argument); }

void MultiplicationOperation::PerformOperation() const {
    Hero::HeroStack* stack = _heroStack.Get();
    if (!stack) return;
    const int count = stack->CurrentStackCount();
    const int target = Saturate(static_cast<long long>(count) * _argument);
    // With 5 threads and an argument of 2, the target is 10 and the delta 5.
    const int delta = Saturate(static_cast<long long>(target) - count);
    Engine::Log::Infof("multiplication data: count: {0} target: {1}, delta {2}", count, target, delta);
    stack->AddThread(delta);
}

std::string MultiplicationOperation::ToString() const { return "x" + std::to_string(_argument); }

DivisionOperation::DivisionOperation(Hero::HeroStack& heroStack, int argument) : StackOperation(heroStack, argument) {
    // Refused here so that PerformOperation can divide without a check.
    if (argument == 0) throw std::invalid_argument(ZeroArgument);
}

void DivisionOperation::PerformOperation() const {
    Hero::HeroStack* stack = _heroStack.Get();
    if (!stack) return;
    const long long count = stack->CurrentStackCount();
    // 7 threads divided by 2 give 3, and 3 - 7 is -4, so 4 are removed and 3 stay. Divided by -2
    // they give -3, so 10 removals are asked for and RemoveThreads stops at the empty stack.
    RemoveThreads(*stack, std::llabs(count / _argument - count));
}

std::string DivisionOperation::ToString() const { return Utf8(DivisionSing) + std::to_string(_argument); }

}  // namespace Quib::Interactive
