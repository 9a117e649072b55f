// NiPositionKey::ValueAtTime on a forward time sweep with the caller's
// cached index: the time per call over 10,000 keys is expected to stay
// within twice the time over 10 keys ("ratio", one run), since the search
// resumes where the previous call stopped.
#include "engine/animation/anim_keys.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace position_keys_bench {

constexpr int CALLS = 20000;

NiAnimationKey* MakeKeys(std::uint32_t uiCount) {
    auto* pk = static_cast<NiPositionKeyLinear*>(
        NiKeyOperations::NewKeys(NiAnimationKey::POSKEY, NiAnimationKey::LINKEY)(uiCount));
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        pk[i].m_fTime = static_cast<float>(i);
        pk[i].m_kPos = NiPoint3(static_cast<float>(i % 7), static_cast<float>(i % 5), 1.0f);
    }
    return pk;
}

// One forward sweep of CALLS lookups from the first to the last key.
float Sweep(NiAnimationKey* pk, std::uint32_t uiCount) {
    std::uint32_t uiIndex = 0;
    float fSum = 0.0f;
    float fStep = static_cast<float>(uiCount - 1) / CALLS;
    for (int i = 0; i < CALLS; ++i) {
        fSum += NiPositionKey::ValueAtTime(uiCount, pk, static_cast<float>(i) * fStep, NiAnimationKey::LINKEY,
                                           sizeof(NiPositionKeyLinear), &uiIndex)
                    .x;
    }
    return fSum;
}

void BM_ManyKeysOverFewKeys(benchmark::State& kState) {
    NiKeyOperations::RegisterAll();
    NiAnimationKey* pkMany = MakeKeys(10000);
    NiAnimationKey* pkFew = MakeKeys(10);
    using Clock = std::chrono::steady_clock;
    double dMany = 0.0;
    double dFew = 0.0;
    for (auto _ : kState) {
        Clock::time_point kStart = Clock::now();
        benchmark::DoNotOptimize(Sweep(pkMany, 10000));
        Clock::time_point kMiddle = Clock::now();
        benchmark::DoNotOptimize(Sweep(pkFew, 10));
        Clock::time_point kEnd = Clock::now();
        dMany += std::chrono::duration<double>(kMiddle - kStart).count();
        dFew += std::chrono::duration<double>(kEnd - kMiddle).count();
    }
    kState.counters["ratio"] = dFew > 0.0 ? dMany / dFew : 0.0;
    NiKeyOperations::FreeKeys(NiAnimationKey::POSKEY, NiAnimationKey::LINKEY, pkMany);
    NiKeyOperations::FreeKeys(NiAnimationKey::POSKEY, NiAnimationKey::LINKEY, pkFew);
}
BENCHMARK(BM_ManyKeysOverFewKeys);

}  // namespace position_keys_bench
