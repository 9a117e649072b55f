// The bound update modifier over 10,000 particles with update skip 1 (every
// particle measured each update) against a plain min/max loop over the same
// positions. The update is expected to cost at most twice the plain loop;
// "ratio" reports update time over loop time measured in one run.
#include "engine/particles/particle_system.h"
#include "engine/particles/psys_modifier.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace psys_bound_bench {

constexpr std::uint16_t COUNT = 10000;

struct BoundRig {
    NiParticleSystemPtr m_spSystem = new NiParticleSystem;
    NiRefPtr<NiPSysBoundUpdateModifier> m_spBound = new NiPSysBoundUpdateModifier;
    NiPSysData* m_pkData = nullptr;

    BoundRig() {
        m_pkData = new NiPSysData(COUNT, false, false);
        m_spSystem->SetModelData(m_pkData);
        for (std::uint16_t i = 0; i < COUNT; ++i) {
            m_pkData->GetVertices()[i] =
                NiPoint3(static_cast<float>(i % 97), static_cast<float>(i % 89), static_cast<float>(i % 83));
        }
        m_pkData->SetActiveVertexCount(COUNT);
        m_spBound->SetUpdateSkip(1);
        m_spSystem->AddModifier(m_spBound);
    }
};

float PlainMinMax(const NiPoint3* pkPoints, std::uint16_t usCount) {
    NiPoint3 kMin = pkPoints[0];
    NiPoint3 kMax = pkPoints[0];
    for (std::uint16_t i = 0; i < usCount; ++i) {
        kMin.x = std::min(kMin.x, pkPoints[i].x);
        kMin.y = std::min(kMin.y, pkPoints[i].y);
        kMin.z = std::min(kMin.z, pkPoints[i].z);
        kMax.x = std::max(kMax.x, pkPoints[i].x);
        kMax.y = std::max(kMax.y, pkPoints[i].y);
        kMax.z = std::max(kMax.z, pkPoints[i].z);
    }
    return (kMax - kMin).Length();
}

void BM_BoundBaselineMinMax(benchmark::State& kState) {
    BoundRig kRig;
    for (auto _ : kState) {
        benchmark::DoNotOptimize(PlainMinMax(kRig.m_pkData->GetVertices(), COUNT));
    }
    kState.SetItemsProcessed(kState.iterations() * COUNT);
}
BENCHMARK(BM_BoundBaselineMinMax)->Name("bound/baseline_minmax");

void BM_BoundUpdate(benchmark::State& kState) {
    BoundRig kRig;
    for (auto _ : kState) {
        kRig.m_spBound->Update(0.0f, kRig.m_pkData);
        benchmark::DoNotOptimize(kRig.m_pkData->GetBound().GetRadius());
    }
    kState.SetItemsProcessed(kState.iterations() * COUNT);
}
BENCHMARK(BM_BoundUpdate)->Name("bound/update");

// Both on the same positions in one run; the counter is their time ratio.
void BM_BoundUpdateOverMinMax(benchmark::State& kState) {
    BoundRig kRig;
    using Clock = std::chrono::steady_clock;
    double dUpdate = 0.0;
    double dPlain = 0.0;
    for (auto _ : kState) {
        const Clock::time_point kStart = Clock::now();
        kRig.m_spBound->Update(0.0f, kRig.m_pkData);
        const Clock::time_point kMiddle = Clock::now();
        benchmark::DoNotOptimize(PlainMinMax(kRig.m_pkData->GetVertices(), COUNT));
        const Clock::time_point kEnd = Clock::now();
        dUpdate += std::chrono::duration<double>(kMiddle - kStart).count();
        dPlain += std::chrono::duration<double>(kEnd - kMiddle).count();
    }
    kState.counters["ratio"] = dPlain > 0.0 ? dUpdate / dPlain : 0.0;
}
BENCHMARK(BM_BoundUpdateOverMinMax)->Name("bound/ratio");

}  // namespace psys_bound_bench
