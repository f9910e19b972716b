// The delivery contract of streams and the bus: order, nested publishing, ending subscriptions
// during delivery, take-first with a filter, events and observable properties; subscribing and
// ending in play allocates nothing.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/memory/BlockPool.h"
#include "engine/rx/Event.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/ObservableProperty.h"
#include "engine/rx/SubscriptionBag.h"
#include "tests/support/AllocationCounter.h"

using Engine::Rx::MessageBroker;
using Engine::Rx::Subscription;

namespace {

// Outer and Inner have the same layout, so a message can find the right handlers only by its C++
// type, not by its contents.
struct Outer {
    int value;
};
struct Inner {
    int value;
};

class StreamsTest : public ::testing::Test {
protected:
    MessageBroker bus;
    // Handlers write here by reference. The subscriptions are locals of the test bodies, so they
    // end before the fixture's bus and log are destroyed.
    std::vector<std::string> log;
};

TEST_F(StreamsTest, NestedMessageIsDeliveredCompletelyBeforeTheOuterMovesOn) {
    auto s1 = bus.Receive<Outer>().Subscribe([&](const Outer&) {
        log.push_back("outer1");
        // This call returns only after both Inner handlers have run, which puts innerA and innerB
        // between the two outer1 lines. outer2 waits until this whole handler is finished.
        bus.Publish(Inner{1});
        log.push_back("outer1 done");
    });
    auto s2 = bus.Receive<Outer>().Subscribe([&](const Outer&) { log.push_back("outer2"); });
    auto s3 = bus.Receive<Inner>().Subscribe([&](const Inner&) { log.push_back("innerA"); });
    auto s4 = bus.Receive<Inner>().Subscribe([&](const Inner&) { log.push_back("innerB"); });
    bus.Publish(Outer{0});
    log.push_back("returned");
    EXPECT_EQ(log, (std::vector<std::string>{"outer1", "innerA", "innerB", "outer1 done", "outer2", "returned"}));
}

TEST_F(StreamsTest, EndingSubscriptionsDuringDelivery) {
    // Both handles are declared empty first because the handler captures them by reference, and
    // other is filled in only after the handler is subscribed.
    Subscription self, other;
    self = bus.Receive<Outer>().Subscribe([&](const Outer& m) {
        log.push_back("self " + std::to_string(m.value));
        // The handler ends its own subscription and then still reads a capture to reach other, so
        // its closure has to stay alive until the call returns.
        self.Dispose();
        other.Dispose();
    });
    auto middle = bus.Receive<Outer>().Subscribe([&](const Outer& m) { log.push_back("middle " + std::to_string(m.value)); });
    other = bus.Receive<Outer>().Subscribe([&](const Outer& m) { log.push_back("other " + std::to_string(m.value)); });
    // self runs first and ends other before its turn, so other logs nothing, not even the value
    // already on its way. middle stands between the two and must not be skipped when its
    // neighbours go.
    bus.Publish(Outer{1});
    bus.Publish(Outer{2});
    EXPECT_EQ(log, (std::vector<std::string>{"self 1", "middle 1", "middle 2"}));
}

TEST_F(StreamsTest, MatchesExactTypesAndStoresNothing) {
    bus.Publish(Outer{1});  // nobody listens: lost
    int outer = 0;
    auto s = bus.Receive<Outer>().Subscribe([&](const Outer& m) { outer += m.value; });
    bus.Publish(Inner{5});
    bus.Publish(Outer{2});
    // Only Outer{2} counts: a stored Outer{1} would make the sum 3, and an Inner{5} matched by
    // layout would make it 7.
    EXPECT_EQ(outer, 2);
}

TEST_F(StreamsTest, SubscriberAddedDuringDeliveryGetsOnlyLaterValues) {
    Subscription late;
    auto s = bus.Receive<Outer>().Subscribe([&](const Outer&) {
        // The empty handle is inactive, so only the first message subscribes. The new handler
        // joins while 1 is being delivered and must not see it, which leaves just "2" in the log.
        if (!late.IsActive()) late = bus.Receive<Outer>().Subscribe([&](const Outer& m) { log.push_back(std::to_string(m.value)); });
    });
    bus.Publish(Outer{1});
    bus.Publish(Outer{2});
    EXPECT_EQ(log, (std::vector<std::string>{"2"}));
}

TEST_F(StreamsTest, FilteredFirstEndsAfterTheFirstMatch) {
    int seen = 0;
    // Where stands before First, so only a matching value uses up the single delivery: 1 is
    // dropped, the first 3 is counted and the second 3 finds the subscription ended.
    auto s = bus.Receive<Outer>().Where([](const Outer& m) { return m.value == 3; }).First().Subscribe([&](const Outer&) { ++seen; });
    bus.Publish(Outer{1});
    bus.Publish(Outer{3});
    bus.Publish(Outer{3});
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(s.IsActive() && seen == 0);
}

TEST_F(StreamsTest, OperatorsComposeInOrder) {
    std::vector<int> out;
    // Of the values 0 to 9, Skip drops 0, Where passes 2 and 4, Select makes them 20 and 40, and
    // Take then ends the stream before 6 and 8. With Take ahead of Where, 1 and 2 would use up the
    // quota and only 20 would come out.
    auto s = bus.Receive<Outer>()
                 .Skip(1)
                 .Where([](const Outer& m) { return m.value % 2 == 0; })
                 .Select([](const Outer& m) { return m.value * 10; })
                 .Take(2)
                 .Subscribe([&](const int& v) { out.push_back(v); });
    for (int i = 0; i < 10; ++i) bus.Publish(Outer{i});
    EXPECT_EQ(out, (std::vector<int>{20, 40}));
}

TEST_F(StreamsTest, ReleasedHandleAndClearedBagEndSubscriptions) {
    int count = 0;
    {
        // Leaving the block destroys s and so ends its subscription. The second publish reaches
        // only the bag's handler and the third reaches none, hence 1 + 1 = 2.
        auto s = bus.Receive<Outer>().Subscribe([&](const Outer&) { ++count; });
        bus.Publish(Outer{});
    }
    Engine::Rx::SubscriptionBag bag;
    bag.Add(bus.Receive<Outer>().Subscribe([&](const Outer&) { ++count; }));
    bus.Publish(Outer{});
    bag.Clear();
    bus.Publish(Outer{});
    EXPECT_EQ(count, 2);
}

// An entry's end may add to the bag and clear it again: everything added ends, each once, and a
// disposable is kept (alive) until the bag goes.
TEST_F(StreamsTest, ABagClearedFromAnEntrysEndEndsWhatItHoldsOnce) {
    // Logs its disposal and its destruction separately, so the test can tell an ended entry from a
    // freed one.
    struct Recorded final : Engine::Rx::IDisposable {
        std::vector<std::string>& log;
        explicit Recorded(std::vector<std::string>& l) : log(l) {}
        void Dispose() override { log.push_back("disposed"); }
        ~Recorded() override { log.push_back("freed"); }
    };
    {
        Engine::Rx::SubscriptionBag bag;
        bag.Add(Subscription([&] {
            log.push_back("first");
            bag.Add(Subscription([&] { log.push_back("added"); }));
            // The outer Clear is still running "first" at this point. The expected log requires
            // that "first" does not run again and that "second" ends before "added", in the order
            // they joined, whichever of the two calls reaches them.
            bag.Clear();
            // This entry joins after the nested Clear has returned, so the outer Clear, still
            // under way, has to pick it up and dispose it.
            bag.Add(std::make_unique<Recorded>(log));
        }));
        bag.Add(Subscription([&] { log.push_back("second"); }));
        bag.Clear();
        // "freed" must not be here yet: the disposable has ended and no longer counts as an entry,
        // but its memory is held until the bag is destroyed.
        EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "added", "disposed"}));
        EXPECT_EQ(bag.Count(), 0u);
    }
    EXPECT_EQ(log.back(), "freed");
}

TEST_F(StreamsTest, EventStartsWithAnEmptyHandlerAndRunsHandlersInOrder) {
    Engine::Rx::Event<int> event;
    event.Raise(1);  // no check needed
    auto a = event.Add([&](int v) { log.push_back("a" + std::to_string(v)); });
    // Skip counts from this subscription, not from the event's first Raise, so b drops 2 and logs
    // 3.
    auto b = event.AsObservable().Skip(1).Subscribe([&](const int& v) { log.push_back("b" + std::to_string(v)); });
    event.Raise(2);
    event.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "a3", "b3"}));
}

TEST_F(StreamsTest, ObservablePropertyPublishesOnSubscriptionAndOnChange) {
    Engine::Rx::ObservableProperty<int> count(0);
    std::vector<int> zeros;
    // Subscribing delivers the current 0, which passes Where and is the value Skip drops. After
    // that each return to 0 counts: 1 then 0, and 2 then 0, give two entries.
    auto s = count.AsObservable().Where([](const int& v) { return v == 0; }).Skip(1).Subscribe([&](const int& v) {
        zeros.push_back(v);
    });
    count.SetValue(1);
    count.SetValue(0);
    count.SetValue(0);  // no change, no value
    count.SetValue(2);
    count.SetValue(0);
    EXPECT_EQ(zeros.size(), 2u);
}

// After a first round (the bus makes a type's subject on its first subscription, a bag its room),
// every kind of subscription made, delivered to and ended again takes its memory from the pool.
TEST_F(StreamsTest, SubscriptionsMadeAndEndedInPlayAllocateNothing) {
    Engine::Memory::BlockPool::Warm(16);
    Engine::Rx::Event<int, float> event;
    Engine::Rx::ObservableProperty<int> property(0);
    Engine::Rx::SubscriptionBag bag;
    int seen = 0;
    const std::array<double, 6> big{1, 2, 3, 4, 5, 6};  // a closure too large to sit in place
    for (int round = 0; round < 3; ++round) {
        // A new counter each round, opened before the first subscription and read after Clear, so
        // making, delivering and ending all fall within its count.
        const TestSupport::AllocationCounter counter;
        bag.Add(bus.Receive<Outer>().Subscribe([&seen, big](const Outer& m) { seen += m.value + static_cast<int>(big[0]); }));
        bag.Add(bus.Receive<Inner>().Where([](const Inner& m) { return m.value > 0; }).First().Subscribe([&](const Inner&) { ++seen; }));
        bag.Add(event.Add([&seen, big](int a, float) { seen += a * static_cast<int>(big[1]); }));
        // Skip drops the value sent on subscription; without it, later rounds would also add the
        // number left by the round before.
        bag.Add(property.AsObservable().Skip(1).Subscribe([&seen](const int& v) { seen += v; }));
        bus.Publish(Outer{1});
        bus.Publish(Inner{1});
        event.Raise(1, 0.0f);
        // round + 1 differs from the held value in every round (0 to 1, 1 to 2, 2 to 3), so there
        // is always a change to publish.
        property.SetValue(round + 1);
        bag.Clear();
        if (round > 0) {
            EXPECT_EQ(counter.Count(), 0u) << "round " << round;
        }
    }
    // Each round adds 1 + 1 from Outer, 1 from Inner and 1 * 2 from the event; the property adds
    // 1, 2 and 3 over the rounds, so 15 + 6 = 21.
    EXPECT_EQ(seen, 3 * (2 + 1 + 2) + 1 + 2 + 3);
}

}  // namespace
