// The four gate operations on the hero's real stack (120 threads at most): labels, the exact
// arithmetic with its truncation and its 32-bit limits, and the factory's refusals.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "engine/log/CaptureSink.h"
#include "tests/track/TrackWorld.h"
#include "track/OperationFactory.h"

namespace {

using Quib::Interactive::GatesOperation;
using Quib::Interactive::OperationFactory;

TEST(GateOperationsTest, LabelsAndArithmetic) {
    struct Case {
        GatesOperation operation;
        int argument;
        int before;
        const char* label;
        int after;
        const char* logLine;  // the multiplication's line, or null for none
    };
    // The stack ends between 0 and 120: 3 + 5 gives 8, 2 - 5 gives 0 and 100 x 2 gives 120. A
    // negative argument to Addition or Subtraction changes nothing, and a multiplication with a
    // negative delta leaves the count alone, while dividing 10 by -1 empties the stack. Products
    // are held to 32 bits: 100 x 1073741824 becomes 2147483647, and the delta is that less 100,
    // 2147483547. With INT_MIN both target and delta stop at -2147483648.
    const Case cases[] = {
        {GatesOperation::Addition, 5, 3, "+5", 8, nullptr},
        {GatesOperation::Addition, -2, 4, "+-2", 4, nullptr},
        {GatesOperation::Addition, INT_MAX, 100, "+2147483647", 120, nullptr},
        {GatesOperation::Subtraction, 3, 10, "-3", 7, nullptr},
        {GatesOperation::Subtraction, 5, 2, "-5", 0, nullptr},
        {GatesOperation::Subtraction, 0, 4, "-0", 4, nullptr},
        {GatesOperation::Subtraction, -2, 4, "--2", 4, nullptr},
        {GatesOperation::Subtraction, INT_MAX, 5, "-2147483647", 0, nullptr},
        {GatesOperation::Multiplication, 2, 5, "x2", 10, "multiplication data: count: 5 target: 10, delta 5"},
        {GatesOperation::Multiplication, 3, 4, "x3", 12, "multiplication data: count: 4 target: 12, delta 8"},
        {GatesOperation::Multiplication, 1, 4, "x1", 4, "multiplication data: count: 4 target: 4, delta 0"},
        {GatesOperation::Multiplication, 2, 100, "x2", 120, "multiplication data: count: 100 target: 200, delta 100"},
        {GatesOperation::Multiplication, -3, 10, "x-3", 10, "multiplication data: count: 10 target: -30, delta -40"},
        {GatesOperation::Multiplication, 1 << 30, 100, "x1073741824", 120,
         "multiplication data: count: 100 target: 2147483647, delta 2147483547"},
        {GatesOperation::Multiplication, INT_MIN, 100, "x-2147483648", 100,
         "multiplication data: count: 100 target: -2147483648, delta -2147483648"},
        {GatesOperation::Division, 2, 7, "÷2", 3, nullptr},
        {GatesOperation::Division, 3, 10, "÷3", 3, nullptr},
        {GatesOperation::Division, 2, 1, "÷2", 0, nullptr},
        {GatesOperation::Division, 1, 5, "÷1", 5, nullptr},
        {GatesOperation::Division, -1, 10, "÷-1", 0, nullptr},
        {GatesOperation::Division, INT_MIN, 10, "÷-2147483648", 0, nullptr},
    };
    TrackTest::TrackWorld w;
    Engine::Log::CaptureSink log;
    for (const Case& c : cases) {
        // The operation is made before the count is set, so the expected results hold only if it
        // reads the stack when performed, not when created.
        const auto op = OperationFactory::Get(c.operation, w.Stack(), c.argument);
        SCOPED_TRACE(op->ToString() + " on " + std::to_string(c.before));
        w.SetCount(c.before);
        // Stops the test if the stack did not reach the starting count, as the results below would
        // then mean nothing.
        ASSERT_EQ(w.Count(), c.before);
        // One sink serves all rows. Without this, the line logged by a multiplication row would
        // still be there for the division rows that must not log one.
        log.Clear();
        op->PerformOperation();
        EXPECT_EQ(op->ToString(), c.label);
        EXPECT_EQ(w.Count(), c.after);
        if (c.logLine) {
            EXPECT_TRUE(log.Contains(c.logLine));
        } else {
            EXPECT_FALSE(log.Contains("multiplication data"));
        }
    }
}

TEST(GateOperationsTest, TheFactoryRefusesANonOperationAndADivisionByZero) {
    TrackTest::TrackWorld w;
    // The exception type tells the two refusals apart: a value that is no operation gives
    // out_of_range, a zero divisor invalid_argument.
    EXPECT_THROW(OperationFactory::Get(GatesOperation::Default, w.Stack(), 3), std::out_of_range);
    EXPECT_THROW(OperationFactory::Get(static_cast<GatesOperation>(9), w.Stack(), 3), std::out_of_range);
    EXPECT_THROW(OperationFactory::Get(GatesOperation::Division, w.Stack(), 0), std::invalid_argument);
}

TEST(GateOperationsTest, AnOperationOutlivingItsStackDoesNothing) {
    TrackTest::TrackWorld w;
    const auto op = OperationFactory::Get(GatesOperation::Multiplication, w.Stack(), 2);
    // The hero owns the stack, so destroying it and running a frame leaves the operation without a
    // target.
    w.Runtime().Destroy(w.Hero());
    w.Frames(1);
    // There is nothing left to inspect, so the test passes if this call returns without a crash or
    // an exception.
    op->PerformOperation();
}

}  // namespace
