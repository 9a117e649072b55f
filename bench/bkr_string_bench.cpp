// The brick library's shared strings against std::u16string, measured in the
// same run: 1 MB of one-unit appends, and copies of a whole 1 MB string. Each
// benchmark reports the ratio Orvo time / standard time as "ratio"; copies
// should be well below 1, appends at most 1.5.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "BKR/Source/Foundation/string.h"

namespace {

constexpr std::uint32_t kUnits = 512 * 1024;  // 1 MB of UTF-16 units
constexpr int kCopies = 64;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double AppendOrvo() {
    const auto t0 = Clock::now();
    Orvo::String orvo;
    for (std::uint32_t i = 0; i < kUnits; ++i) orvo.Append(static_cast<char16_t>(u'a' + (i & 15)));
    benchmark::DoNotOptimize(orvo.CStr());
    return Seconds(Clock::now() - t0);
}

double AppendStandard() {
    const auto t0 = Clock::now();
    std::u16string standard;
    for (std::uint32_t i = 0; i < kUnits; ++i) standard.push_back(static_cast<char16_t>(u'a' + (i & 15)));
    benchmark::DoNotOptimize(standard.data());
    return Seconds(Clock::now() - t0);
}

// The first of the two in a round pays for fresh heap pages that the second
// reuses, so the order alternates.
void BM_AppendOneUnitRatio(benchmark::State& state) {
    double orvoTime = 0, stdTime = 0;
    bool orvoFirst = true;
    for (auto _ : state) {
        if (orvoFirst) {
            orvoTime += AppendOrvo();
            stdTime += AppendStandard();
        } else {
            stdTime += AppendStandard();
            orvoTime += AppendOrvo();
        }
        orvoFirst = !orvoFirst;
    }
    state.counters["ratio"] = orvoTime / stdTime;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kUnits * 2);
}
BENCHMARK(BM_AppendOneUnitRatio)->Unit(benchmark::kMillisecond);

void BM_CopyWholeStringRatio(benchmark::State& state) {
    Orvo::String orvoSource;
    orvoSource.Append(kUnits, u'x');
    const std::u16string stdSource(kUnits, u'x');
    double orvoTime = 0, stdTime = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kCopies; ++i) {
            Orvo::String copy(orvoSource);
            benchmark::DoNotOptimize(copy.CStr());
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < kCopies; ++i) {
            std::u16string copy(stdSource);
            benchmark::DoNotOptimize(copy.data());
        }
        const auto t2 = Clock::now();
        orvoTime += Seconds(t1 - t0);
        stdTime += Seconds(t2 - t1);
    }
    state.counters["ratio"] = orvoTime / stdTime;
}
BENCHMARK(BM_CopyWholeStringRatio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
