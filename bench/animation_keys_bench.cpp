// Forward playback of 1,000 linear float keys: the cached-index evaluation
// (the per-frame path of the interpolators) against the range-checked one,
// which searches from the first key every time. The cached form is expected
// to be at least ten times faster per evaluation; "speedup" reports the
// ratio measured in one run on the same keys.
#include "engine/animation/anim_keys.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace animation_keys_bench {

constexpr std::uint32_t NUM_KEYS = 1000;
constexpr int STEPS = 4000;

NiAnimationKey* MakeKeys() {
    auto* pk = static_cast<NiFloatKeyLinear*>(
        NiKeyOperations::NewKeys(NiAnimationKey::FLOATKEY, NiAnimationKey::LINKEY)(NUM_KEYS));
    for (std::uint32_t i = 0; i < NUM_KEYS; ++i) {
        pk[i].m_fTime = static_cast<float>(i);
        pk[i].m_fValue = static_cast<float>(i % 17);
    }
    return pk;
}

float TimeAt(int iStep) { return static_cast<float>(iStep) * (NUM_KEYS - 1) / STEPS; }

// One forward pass through the keys.
float CachedPass(NiAnimationKey* pk) {
    std::uint32_t uiIndex = 0;
    float fSum = 0.0f;
    for (int i = 0; i < STEPS; ++i) {
        fSum += NiEvaluateFloatKeys(TimeAt(i), pk, NiAnimationKey::LINKEY, NUM_KEYS, uiIndex,
                                    sizeof(NiFloatKeyLinear));
    }
    return fSum;
}

float RangeCheckedPass(NiAnimationKey* pk) {
    float fSum = 0.0f;
    for (int i = 0; i < STEPS; ++i) {
        fSum +=
            NiEvaluateFloatKeysAt(NUM_KEYS, pk, TimeAt(i), NiAnimationKey::LINKEY, sizeof(NiFloatKeyLinear));
    }
    return fSum;
}

void BM_CachedIndexPlayback(benchmark::State& kState) {
    NiAnimationKey* pk = MakeKeys();
    for (auto _ : kState) {
        benchmark::DoNotOptimize(CachedPass(pk));
    }
    kState.SetItemsProcessed(kState.iterations() * STEPS);
    NiKeyOperations::FreeKeys(NiAnimationKey::FLOATKEY, NiAnimationKey::LINKEY, pk);
}
BENCHMARK(BM_CachedIndexPlayback);

void BM_RangeCheckedPlayback(benchmark::State& kState) {
    NiAnimationKey* pk = MakeKeys();
    for (auto _ : kState) {
        benchmark::DoNotOptimize(RangeCheckedPass(pk));
    }
    kState.SetItemsProcessed(kState.iterations() * STEPS);
    NiKeyOperations::FreeKeys(NiAnimationKey::FLOATKEY, NiAnimationKey::LINKEY, pk);
}
BENCHMARK(BM_RangeCheckedPlayback);

// Both forms on the same keys in one run; the counter is their time ratio.
void BM_CachedOverRangeChecked(benchmark::State& kState) {
    NiAnimationKey* pk = MakeKeys();
    using Clock = std::chrono::steady_clock;
    double dCached = 0.0;
    double dChecked = 0.0;
    for (auto _ : kState) {
        Clock::time_point kStart = Clock::now();
        benchmark::DoNotOptimize(CachedPass(pk));
        Clock::time_point kMiddle = Clock::now();
        benchmark::DoNotOptimize(RangeCheckedPass(pk));
        Clock::time_point kEnd = Clock::now();
        dCached += std::chrono::duration<double>(kMiddle - kStart).count();
        dChecked += std::chrono::duration<double>(kEnd - kMiddle).count();
    }
    kState.counters["speedup"] = dCached > 0.0 ? dChecked / dCached : 0.0;
    NiKeyOperations::FreeKeys(NiAnimationKey::FLOATKEY, NiAnimationKey::LINKEY, pk);
}
BENCHMARK(BM_CachedOverRangeChecked);

}  // namespace animation_keys_bench

BENCHMARK_MAIN();
