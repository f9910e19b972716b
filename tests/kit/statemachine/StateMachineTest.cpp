// The state machine: initialising and activating on construction, switching only after the
// current state's deactivation has ended, the next state in the list, and its errors — unknown
// names refused by the constructor, logged (never thrown) by a switch.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Wait.h"
#include "engine/io/Enum.h"
#include "engine/log/CaptureSink.h"
#include "kit/statemachine/StateMachine.h"
#include "tests/support/TestWorld.h"

namespace Zelmaron::StateMachine {

// Make() builds no state called Missing, which leaves it as the valid enum value that no machine
// in these tests can find.
enum class Phase { A, B, C, Missing };
SKEIN_ENUM_NAMES(Phase, {Phase::A, "A"}, {Phase::B, "B"}, {Phase::C, "C"}, {Phase::Missing, "Missing"})

namespace {

using Engine::Async::AwaitableTask;
using Journal = std::vector<std::string>;

// How a Stage's deactivation ends. With both fields set it waits first and fails afterwards.
struct Behaviour {
    double deactivationSeconds = 0;  // 0: ends inside the call
    bool deactivationFails = false;
};

// A state that records each call in a shared journal, so a test can compare the exact order of
// calls across all states. The journal is held by reference and must outlive the machine that owns
// the stage.
class Stage final : public IState<Phase> {
public:
    Stage(Phase name, std::string label, Journal& journal, Behaviour behaviour = {})
        : name_(name), label_(std::move(label)), journal_(journal), behaviour_(behaviour) {}

    Phase StateName() const override { return name_; }
    void Initialize(StateMachine<Phase>&) override { journal_.push_back("init " + label_); }
    void ActivateState() override { journal_.push_back("on " + label_); }
    AwaitableTask Deactivate() override {
        journal_.push_back("off " + label_);
        // The plain case returns a finished task without starting a coroutine, so a whole switch
        // can complete inside the call that asked for it.
        if (behaviour_.deactivationSeconds == 0 && !behaviour_.deactivationFails) return AwaitableTask::Completed();
        return Finish(behaviour_);
    }

private:
    // Static, with its argument taken by value: the coroutine frame keeps its own copy and never
    // touches the Stage, which may be destroyed while the wait is still pending.
    static AwaitableTask Finish(Behaviour behaviour) {
        // With no delay the failure is thrown without any wait, so it shows up before a frame has
        // run.
        if (behaviour.deactivationSeconds > 0) co_await Engine::Async::Delay(behaviour.deactivationSeconds);
        if (behaviour.deactivationFails) throw std::runtime_error("the stage is jammed");
    }

    Phase name_;
    std::string label_;
    Journal& journal_;
    Behaviour behaviour_;
};

class StateMachineTest : public ::testing::Test {
protected:
    // Builds the states A, B and C in that order. The behaviour at index i belongs to state i, and
    // states past the end of the list get the default one, so a list with one entry changes only
    // A.
    std::unique_ptr<StateMachine<Phase>> Make(Phase start, std::vector<Behaviour> behaviours = {}) {
        StateMachine<Phase>::States states;
        const Phase names[] = {Phase::A, Phase::B, Phase::C};
        for (std::size_t i = 0; i < 3; ++i) {
            const Behaviour b = i < behaviours.size() ? behaviours[i] : Behaviour{};
            states.push_back(std::make_unique<Stage>(names[i], std::string(Engine::EnumToString(names[i])), journal, b));
        }
        return std::make_unique<StateMachine<Phase>>(std::move(states), start);
    }

    // Supplies the frames that let a Delay run out; no scene is needed for that.
    TestSupport::TestWorld world;
    Journal journal;
};

TEST_F(StateMachineTest, ConstructionInitialisesEveryStateInOrderThenActivatesOnlyTheStartingOne) {
    auto machine = Make(Phase::B);
    // Every init comes before the first activation, so a state being activated can count on the
    // others being initialised.
    EXPECT_EQ(journal, (Journal{"init A", "init B", "init C", "on B"}));
    EXPECT_EQ(machine->CurrentStateName(), Phase::B);
    EXPECT_EQ(machine->CurrentState().StateName(), Phase::B);
}

TEST_F(StateMachineTest, SwitchesDeactivateTheCurrentStateFirstAndNeverWrapAround) {
    struct Case {
        const char* what;
        Phase start;
        bool next;     // SetNextStateAsync, else SetStateAsync(target)
        Phase target;
        Journal events;  // after construction
        Phase current;
    };
    // Switching to the current state does nothing at all, not even a deactivation, and asking for
    // the next state at the end of the list leaves C active. The target is ignored in the two rows
    // that use next.
    const Case cases[] = {
        {"to another state", Phase::A, false, Phase::C, {"off A", "on C"}, Phase::C},
        {"to the current state", Phase::B, false, Phase::B, {}, Phase::B},
        {"next from the first", Phase::A, true, Phase::A, {"off A", "on B"}, Phase::B},
        {"next from the last", Phase::C, true, Phase::A, {}, Phase::C},
    };
    for (const Case& c : cases) {
        journal.clear();
        auto machine = Make(c.start);
        // Drops the init and activation entries of the construction, leaving only what the switch
        // itself adds.
        journal.clear();
        // No frame runs after this call: these deactivations end at once, so the switch is
        // complete when it returns.
        c.next ? machine->SetNextStateAsync() : machine->SetStateAsync(c.target);
        EXPECT_EQ(journal, c.events) << c.what;
        EXPECT_EQ(machine->CurrentStateName(), c.current) << c.what;
    }
}

TEST_F(StateMachineTest, TheNextStateWaitsForTheEndOfAnAsynchronousDeactivation) {
    auto machine = Make(Phase::A, {{.deactivationSeconds = 1.0}});
    journal.clear();
    machine->SetStateAsync(Phase::B);
    // Three frames of 0.25 s make 0.75 s, short of the 1.0 s wait; the fourth frame below reaches
    // it.
    world.Frames(3, 0.25);
    EXPECT_EQ(journal, (Journal{"off A"}));
    // The state being left stays current until its deactivation has ended.
    EXPECT_EQ(machine->CurrentStateName(), Phase::A);
    world.Frames(1, 0.25);
    EXPECT_EQ(journal, (Journal{"off A", "on B"}));
    EXPECT_EQ(machine->CurrentStateName(), Phase::B);
}

TEST_F(StateMachineTest, AnUnknownStartingNameOrAnEmptyListIsRefusedByTheConstructor) {
    EXPECT_THROW(Make(Phase::Missing), Exceptions::StateNotFoundExceptions);
    // With no states at all, even an ordinary name cannot be found, so both refusals are the same
    // exception.
    EXPECT_THROW(StateMachine<Phase>({}, Phase::A), Exceptions::StateNotFoundExceptions);
}

TEST_F(StateMachineTest, ASwitchThatFailsIsLoggedAndLeavesTheOldStateCurrent) {
    struct Case {
        const char* what;
        std::vector<Behaviour> behaviours;
        Phase target;
        const char* logged;
        double seconds;  // run before looking
    };
    // The three ways to fail: the target does not exist, the deactivation throws at once, and it
    // throws after half a second.
    const Case cases[] = {
        {"unknown name", {}, Phase::Missing, "no state of the requested name", 0},
        {"failing deactivation", {{.deactivationFails = true}}, Phase::B, "the stage is jammed", 0},
        {"failing after a wait", {{.deactivationSeconds = 0.5, .deactivationFails = true}}, Phase::B, "the stage is jammed", 1},
    };
    for (const Case& c : cases) {
        Engine::Log::CaptureSink log;
        auto machine = Make(Phase::A, c.behaviours);
        journal.clear();
        // The caller gets no exception even when the failure happens inside this call, so the log
        // is the only place to learn of it.
        EXPECT_NO_THROW(machine->SetStateAsync(c.target)) << c.what;
        // One second gives 4 frames of 0.25 s, enough for the 0.5 s wait; zero seconds gives no
        // frame, so those failures must already be logged.
        world.Frames(static_cast<int>(c.seconds / 0.25), 0.25);
        // The deactivation is journaled even for the unknown name, so it comes before the missing
        // target is reported. Afterwards A is still current but has been switched off and is not
        // activated again.
        EXPECT_EQ(journal, (Journal{"off A"})) << c.what;
        EXPECT_EQ(machine->CurrentStateName(), Phase::A) << c.what;
        EXPECT_EQ(log.Count(Engine::Log::Level::Error), 1u) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    }
}

TEST_F(StateMachineTest, OfTwoStatesWithOneNameTheFirstIsAlwaysActivated) {
    StateMachine<Phase>::States states;
    states.push_back(std::make_unique<Stage>(Phase::A, "first A", journal));
    states.push_back(std::make_unique<Stage>(Phase::B, "B", journal));
    states.push_back(std::make_unique<Stage>(Phase::A, "second A", journal));
    StateMachine<Phase> machine(std::move(states), Phase::A);
    machine.SetStateAsync(Phase::B);
    machine.SetStateAsync(Phase::A);
    // Both states named A are initialised, but the lookup by name stops at the first in the list,
    // at the start and on the way back from B.
    EXPECT_EQ(journal, (Journal{"init first A", "init B", "init second A", "on first A", "off first A", "on B", "off B",
                                "on first A"}));
}

TEST_F(StateMachineTest, AMachineGoneDuringADeactivationActivatesNothing) {
    Engine::Log::CaptureSink log;
    auto machine = Make(Phase::A, {{.deactivationSeconds = 0.5}});
    journal.clear();
    machine->SetStateAsync(Phase::B);
    world.Frames(1, 0.25);
    // The machine goes 0.25 s into a 0.5 s wait. The four frames after it run past the end of that
    // wait, where "on B" would appear if the switch still went on.
    machine.reset();
    world.Frames(4, 0.25);
    EXPECT_EQ(journal, (Journal{"off A"}));
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 0u);
}

TEST_F(StateMachineTest, PrintsEveryStateNameInListOrder) {
    auto machine = Make(Phase::A);
    // Created after the machine, so that only the printed names are counted.
    Engine::Log::CaptureSink log;
    machine->PrintAvailableStates();
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "A");
    EXPECT_EQ(log.Lines()[2].text, "C");
}

TEST(AwaitableTaskTest, AFailureNobodyWaitedForGoesToTheErrorLogAndAPendingOneIsFreedAtShutdown) {
    // Declared outside the block so that it outlives the world and also catches what the shutdown
    // logs.
    Engine::Log::CaptureSink log;
    {
        TestSupport::TestWorld world;
        // The co_return is never reached, but it is what makes this lambda a coroutine; without it
        // the exception would go straight to the caller.
        []() -> AwaitableTask {
            throw std::runtime_error("unheard");
            co_return;
        }();
        EXPECT_TRUE(log.Contains("routine failed: unheard"));
        // Still waiting when the runtime ends: its frame and the routine waiting for it are freed
        // (the leak check of the sanitizer build sees any that is not).
        []() -> Engine::Async::Task { co_await []() -> AwaitableTask { co_await Engine::Async::Delay(10.0); }(); }();
        world.Frames(2);
    }
    // Only the unheard failure counts: freeing the pending routines is not an error.
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 1u);
}

}  // namespace
}  // namespace Zelmaron::StateMachine
