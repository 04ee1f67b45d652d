// The cost of one raise with one int argument, against the two obvious
// alternatives: a direct virtual call and a Boost.Signals2 signal.
#include <benchmark/benchmark.h>

#include <boost/signals2.hpp>

#include "core/GameEventHandler.h"
#include "core/QXUtil.h"
#include "engine/Host.h"

namespace {

using glumhop::GameEvent;
using glumhop::GameEventType;

class CoinListener : public glumhop::GameEventHandler {
public:
    long long sum = 0;
    void HandleGameEvent(GameEvent& ge) override {
        sum += std::get<0>(glumhop::ReadEventArgs<GameEventType::Update_Coin>(ge));
    }
};

}  // namespace

// Outside the anonymous namespace: the compiler cannot know every class that
// derives from CoinSink, so it cannot replace the call by a direct one.
namespace bus_bench {
struct CoinSink {
    virtual ~CoinSink() = default;
    virtual void OnCoin(int coins) = 0;
};
struct CoinSinkImpl : CoinSink {
    long long sum = 0;
    // Not inlined into a guessed-type fast path: a true call, as a listener's is.
    [[gnu::noinline]] void OnCoin(int coins) override { sum += coins; }
};
}  // namespace bus_bench

namespace {
using bus_bench::CoinSink;
using bus_bench::CoinSinkImpl;

void BM_BusRaise(benchmark::State& state) {
    engine::Host host;
    std::vector<CoinListener*> listeners;
    for (int i = 0; i < state.range(0); ++i) {
        auto* l = host.CreateNode("Listener")->AddComponent<CoinListener>();
        l->RegisterGameEvent(GameEventType::Update_Coin);
        listeners.push_back(l);
    }
    int coins = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(glumhop::QXUtil::Send<GameEventType::Update_Coin>(++coins));
    }
    benchmark::DoNotOptimize(listeners[0]->sum);
    for (auto* l : listeners) l->UnregisterGameEvent();
}

void BM_VirtualCall(benchmark::State& state) {
    std::vector<std::unique_ptr<CoinSink>> sinks;
    for (int i = 0; i < state.range(0); ++i) sinks.push_back(std::make_unique<CoinSinkImpl>());
    std::vector<CoinSink*> targets;
    for (auto& s : sinks) targets.push_back(s.get());
    int coins = 0;
    for (auto _ : state) {
        ++coins;
        for (CoinSink* t : targets) {
            // Each call's target is opaque, read anew every iteration: one
            // indirect call through the vtable, as the bus makes per listener.
            benchmark::DoNotOptimize(t);
            t->OnCoin(coins);
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(static_cast<CoinSinkImpl*>(sinks[0].get())->sum);
}

void BM_Signals2(benchmark::State& state) {
    boost::signals2::signal<void(int)> signal;
    std::vector<long long> sums(static_cast<std::size_t>(state.range(0)), 0);
    for (auto& s : sums) signal.connect([&s](int coins) { s += coins; });
    int coins = 0;
    for (auto _ : state) {
        signal(++coins);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sums.data());
}

}  // namespace

BENCHMARK(BM_BusRaise)->Arg(1)->Arg(3);
BENCHMARK(BM_VirtualCall)->Arg(1)->Arg(3);
BENCHMARK(BM_Signals2)->Arg(1)->Arg(3);
