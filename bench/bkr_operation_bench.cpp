// The brick library's operation manager: 10,000 empty operations through one
// queue with workers, against the same Execute calls in a plain loop, in the
// same run. "ratio" is queue time / loop time; "overhead_ns" the extra cost
// of one operation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "BKR/Source/Foundation/operations.h"

namespace {

constexpr int kOperations = 10000;

class EmptyOperation : public Orvo::Operation {
public:
    explicit EmptyOperation(Orvo::OperationManager* manager) : Orvo::Operation(manager) {}
    void Execute() override { benchmark::ClobberMemory(); }
};

using Clock = std::chrono::steady_clock;

void BM_EmptyOperationsThroughQueueRatio(benchmark::State& state) {
    Orvo::RefPointer<Orvo::OperationManager> manager(new Orvo::OperationManager());
    double queueTime = 0, loopTime = 0;
    for (auto _ : state) {
        // Both sides make the same objects; only the scheduling differs.
        const auto t0 = Clock::now();
        {
            Orvo::OperationQueue queue(manager.Get());
            for (int i = 0; i < kOperations; ++i) queue.Add(new EmptyOperation(manager.Get()));
            queue.Wait();
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < kOperations; ++i) {
            Orvo::RefPointer<EmptyOperation> operation(new EmptyOperation(manager.Get()));
            operation->Execute();
        }
        const auto t2 = Clock::now();
        queueTime += std::chrono::duration<double>(t1 - t0).count();
        loopTime += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = queueTime / loopTime;
    state.counters["overhead_ns"] =
        (queueTime - loopTime) * 1e9 / (static_cast<double>(state.iterations()) * kOperations);
    manager->Shutdown();
}
BENCHMARK(BM_EmptyOperationsThroughQueueRatio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
