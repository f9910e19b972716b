// The bus and subjects against a thread-safe and a single-threaded Boost.Signals2 signal with
// the same number of equivalent handlers. Counters: ns per subscriber delivery and heap
// allocations per publish (expected 0 for the bus and for filtered subject delivery).
#include <benchmark/benchmark.h>

#include <boost/signals2.hpp>

#include <climits>
#include <cstdint>
#include <vector>

#include "tests/support/AllocationCounter.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Subscription.h"

namespace {

// The broker and signal handlers read just value; the subject benchmarks multiply it by weight.
// Each publish sends a value one above the last, so successive deliveries carry different data.
struct Ping {
    int value;
    float weight;
};

// Call this after the timed loop, since it reads iterations(). The library multiplies the
// subscriber count by the iterations and divides by the elapsed time, and kInvert turns that rate
// into seconds per delivery. With 100 subscribers and 1,000 iterations in 1 ms, 100,000 deliveries
// come out at 10 ns each.
void SetCounters(benchmark::State& state, std::int64_t subscribers, double allocationsPerPublish) {
    state.SetItemsProcessed(state.iterations() * subscribers);
    state.counters["subscribers"] = static_cast<double>(subscribers);
    state.counters["s/delivery"] = benchmark::Counter(static_cast<double>(subscribers),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
    state.counters["allocs/publish"] = allocationsPerPublish;
}

void BM_BrokerPublish(benchmark::State& state) {
    const auto n = state.range(0);
    Engine::Rx::MessageBroker broker;
    // Sized once and not resized afterwards: each handler holds a raw pointer to its own element,
    // which a reallocation would leave dangling.
    std::vector<std::int64_t> sums(static_cast<std::size_t>(n), 0);
    // Declared after the broker and the sums, so the subscriptions are destroyed before the
    // objects they refer to.
    std::vector<Engine::Rx::Subscription> subscriptions;
    for (std::int64_t i = 0; i < n; ++i) {
        std::int64_t* sum = &sums[static_cast<std::size_t>(i)];
        subscriptions.push_back(broker.Receive<Ping>().Subscribe([sum](const Ping& m) { *sum += m.value; }));
    }
    int value = 0;
    // Sent before counting starts, so that storage set up by a first publish does not enter the
    // average.
    broker.Publish(Ping{value++, 1.0f});  // warm-up
    // Counted apart from the timed loop, so the counting adds nothing to the measured time. The
    // lambda shares value with the loop below, which carries on from where the counting stopped.
    const double allocations =
        TestSupport::AllocationsPerCall(10000, [&] { broker.Publish(Ping{value++, 1.0f}); });
    for (auto _ : state) {
        broker.Publish(Ping{value++, 1.0f});
        // Exposes the address of the sums, so the compiler cannot treat the handlers' additions as
        // dead work and drop them.
        benchmark::DoNotOptimize(sums.data());
    }
    SetCounters(state, n, allocations);
}

// Repeats the steps of BM_BrokerPublish with the same handler body, leaving the signal type as the
// one difference between the two Signals2 benchmarks. Keep it in step with the broker version, or
// the figures stop being comparable.
template <class Signal>
void RunSignal(benchmark::State& state) {
    const auto n = state.range(0);
    Signal signal;
    std::vector<std::int64_t> sums(static_cast<std::size_t>(n), 0);
    // A scoped_connection disconnects its slot when destroyed. Being declared last, the vector
    // goes first, while the signal and the sums still exist.
    std::vector<boost::signals2::scoped_connection> connections;
    for (std::int64_t i = 0; i < n; ++i) {
        std::int64_t* sum = &sums[static_cast<std::size_t>(i)];
        connections.emplace_back(signal.connect([sum](const Ping& m) { *sum += m.value; }));
    }
    int value = 0;
    signal(Ping{value++, 1.0f});  // warm-up
    const double allocations =
        TestSupport::AllocationsPerCall(10000, [&] { signal(Ping{value++, 1.0f}); });
    for (auto _ : state) {
        signal(Ping{value++, 1.0f});
        benchmark::DoNotOptimize(sums.data());
    }
    SetCounters(state, n, allocations);
}

// The default signal: thread-safe (a mutex taken per call).
void BM_Signals2Publish(benchmark::State& state) { RunSignal<boost::signals2::signal<void(const Ping&)>>(state); }

// A single-threaded signal (no-op mutex): the closer match of the bus, which is single-threaded.
using UnlockedSignal = boost::signals2::signal_type<
    void(const Ping&), boost::signals2::keywords::mutex_type<boost::signals2::dummy_mutex>>::type;
void BM_Signals2UnlockedPublish(benchmark::State& state) { RunSignal<UnlockedSignal>(state); }

// A subject whose every subscriber has its own Where → Select → Take chain (all values pass).
void BM_SubjectFilteredChain(benchmark::State& state) {
    const auto n = state.range(0);
    Engine::Rx::Subject<Ping> subject;
    // One observable serves as the source for all subscribers; the operators below are applied to
    // it anew in each pass of the loop.
    auto source = Engine::Rx::Observable<Ping>::FromSubject(subject);
    std::vector<double> sums(static_cast<std::size_t>(n), 0.0);
    std::vector<Engine::Rx::Subscription> subscriptions;
    for (std::int64_t i = 0; i < n; ++i) {
        double* sum = &sums[static_cast<std::size_t>(i)];
        // value counts up from 0, so the filter lets it through, and the INT_MAX limit is far
        // above the number of publishes expected in a run. A Ping with value 3 and weight 0.5 adds
        // 1.5 to the sum.
        subscriptions.push_back(source.Where([](const Ping& m) { return m.value >= 0; })
                                    .Select([](const Ping& m) { return m.weight * static_cast<float>(m.value); })
                                    .Take(INT_MAX)
                                    .Subscribe([sum](const float& v) { *sum += v; }));
    }
    int value = 0;
    subject.OnNext(Ping{value++, 0.5f});  // warm-up
    const double allocations =
        TestSupport::AllocationsPerCall(10000, [&] { subject.OnNext(Ping{value++, 0.5f}); });
    for (auto _ : state) {
        subject.OnNext(Ping{value++, 0.5f});
        benchmark::DoNotOptimize(sums.data());
    }
    SetCounters(state, n, allocations);
}

// The same subject with a bare handler per subscriber: the cost the chain adds.
void BM_SubjectPlain(benchmark::State& state) {
    const auto n = state.range(0);
    Engine::Rx::Subject<Ping> subject;
    std::vector<double> sums(static_cast<std::size_t>(n), 0.0);
    std::vector<Engine::Rx::Subscription> subscriptions;
    for (std::int64_t i = 0; i < n; ++i) {
        double* sum = &sums[static_cast<std::size_t>(i)];
        // Computes the same product as the Select step of BM_SubjectFilteredChain, so both
        // benchmarks do equal arithmetic and differ by the operators in between.
        subscriptions.push_back(
            subject.Subscribe([sum](const Ping& m) { *sum += m.weight * static_cast<float>(m.value); }));
    }
    int value = 0;
    subject.OnNext(Ping{value++, 0.5f});  // warm-up
    const double allocations =
        TestSupport::AllocationsPerCall(10000, [&] { subject.OnNext(Ping{value++, 0.5f}); });
    for (auto _ : state) {
        subject.OnNext(Ping{value++, 0.5f});
        benchmark::DoNotOptimize(sums.data());
    }
    SetCounters(state, n, allocations);
}

}  // namespace

// The argument is the subscriber count read through state.range(0). With 1 subscriber the fixed
// cost of a publish falls on a single delivery; with 100 it is spread over a hundred.
BENCHMARK(BM_BrokerPublish)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_Signals2Publish)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_Signals2UnlockedPublish)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_SubjectPlain)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_SubjectFilteredChain)->Arg(1)->Arg(10)->Arg(100);

BENCHMARK_MAIN();
