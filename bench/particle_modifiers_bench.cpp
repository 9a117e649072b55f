// Particle modifiers on 10,000 particles. The system's update with only the
// position modifier is expected to stay within 1.5 times a plain
// p += v * dt loop over the same arrays; "ratio" reports that factor
// measured in one run. Each of the nine modifiers is reported on its own.
#include "engine/main/node.h"
#include "engine/particles/mesh_psys_data.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/psys_force_modifiers.h"
#include "engine/particles/psys_life_modifiers.h"
#include "engine/particles/psys_modifier_kinds.h"
#include "engine/system/static_data_manager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace particle_modifiers_bench {

constexpr std::uint16_t NUM_PARTICLES = 10000;

NiParticleSystem* MakeSystem() {
    auto* pkSystem = new NiParticleSystem;
    auto* pkData = new NiPSysData(NUM_PARTICLES, true, true);
    pkSystem->SetModelData(pkData);
    for (std::uint16_t i = 0; i < NUM_PARTICLES; ++i) {
        const float f = static_cast<float>(i);
        pkData->GetVertices()[i] = NiPoint3(f * 0.01f, 1.0f, -f * 0.02f);
        NiParticleInfo& kInfo = pkData->GetParticleInfo()[i];
        kInfo.m_kVelocity = NiPoint3(1.0f, 0.5f, -0.25f);
        kInfo.m_fLifeSpan = 1.0e9f;
        kInfo.m_fAge = f * 0.001f;
    }
    pkData->SetActiveVertexCount(NUM_PARTICLES);
    return pkSystem;
}

// The plain loop the position modifier is measured against.
void PlainLoop(NiPSysData* pkData, float fTime) {
    NiPoint3* pkPositions = pkData->GetVertices();
    NiParticleInfo* pkInfo = pkData->GetParticleInfo();
    for (std::uint16_t i = 0; i < NUM_PARTICLES; ++i) {
        const float fDt = fTime - pkInfo[i].m_fLastUpdate;
        pkPositions[i].x += pkInfo[i].m_kVelocity.x * fDt;
        pkPositions[i].y += pkInfo[i].m_kVelocity.y * fDt;
        pkPositions[i].z += pkInfo[i].m_kVelocity.z * fDt;
        pkInfo[i].m_fLastUpdate = fTime;
    }
}

void BM_PlainLoop(benchmark::State& kState) {
    NiParticleSystemPtr spSystem = MakeSystem();
    float fTime = 0.0f;
    for (auto _ : kState) {
        fTime += 0.001f;
        PlainLoop(spSystem->GetPSysData(), fTime);
        benchmark::ClobberMemory();
    }
    kState.SetItemsProcessed(kState.iterations() * NUM_PARTICLES);
}
BENCHMARK(BM_PlainLoop)->Name("modifiers/baseline_plain_position_loop")->Unit(benchmark::kMicrosecond);

// The system's whole update with the position modifier against the plain
// loop, in one run on the same arrays.
void BM_PositionUpdateOverPlainLoop(benchmark::State& kState) {
    NiParticleSystemPtr spSystem = MakeSystem();
    spSystem->AddModifier(new NiPSysPositionModifier);
    using Clock = std::chrono::steady_clock;
    double dModifier = 0.0;
    double dPlain = 0.0;
    float fTime = 0.0f;
    for (auto _ : kState) {
        fTime += 0.001f;
        Clock::time_point kStart = Clock::now();
        spSystem->ApplyModifiers(fTime);
        benchmark::ClobberMemory();
        Clock::time_point kMiddle = Clock::now();
        fTime += 0.001f;
        PlainLoop(spSystem->GetPSysData(), fTime);
        benchmark::ClobberMemory();
        Clock::time_point kEnd = Clock::now();
        dModifier += std::chrono::duration<double>(kMiddle - kStart).count();
        dPlain += std::chrono::duration<double>(kEnd - kMiddle).count();
    }
    kState.counters["ratio"] = dPlain > 0.0 ? dModifier / dPlain : 0.0;
}
BENCHMARK(BM_PositionUpdateOverPlainLoop)
    ->Name("modifiers/system_update_with_position_over_plain_loop")
    ->Unit(benchmark::kMicrosecond);

// One modifier's update over every particle.
void RunModifier(benchmark::State& kState, NiPSysModifier* pkModifier, NiNode* pkObject = nullptr) {
    NiParticleSystemPtr spSystem = MakeSystem();
    NiPSysModifierPtr spModifier = pkModifier;
    spSystem->AddModifier(pkModifier);
    spSystem->Update(0.0f);
    if (pkObject) {
        pkObject->Update(0.0f);
    }
    NiPSysData* pkData = spSystem->GetPSysData();
    float fTime = 0.0f;
    for (auto _ : kState) {
        fTime += 0.001f;
        pkModifier->Update(fTime, pkData);
        benchmark::ClobberMemory();
    }
    kState.SetItemsProcessed(kState.iterations() * NUM_PARTICLES);
}

void BM_Position(benchmark::State& kState) { RunModifier(kState, new NiPSysPositionModifier); }
BENCHMARK(BM_Position)->Name("modifiers/position")->Unit(benchmark::kMicrosecond);

void BM_AgeDeath(benchmark::State& kState) { RunModifier(kState, new NiPSysAgeDeathModifier); }
BENCHMARK(BM_AgeDeath)->Name("modifiers/age_death")->Unit(benchmark::kMicrosecond);

void BM_GrowFade(benchmark::State& kState) {
    auto* pkModifier = new NiPSysGrowFadeModifier;
    pkModifier->SetGrowTime(5.0f);
    pkModifier->SetFadeTime(5.0f);
    RunModifier(kState, pkModifier);
}
BENCHMARK(BM_GrowFade)->Name("modifiers/grow_fade")->Unit(benchmark::kMicrosecond);

void BM_Color(benchmark::State& kState) {
    auto* pkModifier = new NiPSysColorModifier;
    NiColorDataPtr spColors = new NiColorData;
    auto* pkKeys = static_cast<NiColorKeyLinear*>(
        NiKeyOperations::NewKeys(NiAnimationKey::COLORKEY, NiAnimationKey::LINKEY)(3));
    for (int i = 0; i < 3; ++i) {
        pkKeys[i].m_fTime = 0.5f * static_cast<float>(i);
        pkKeys[i].m_kColor = NiColorA(1.0f, 0.5f * static_cast<float>(i), 0.0f, 1.0f);
    }
    spColors->ReplaceKeys(pkKeys, 3, NiAnimationKey::LINKEY);
    pkModifier->SetColorData(spColors);
    RunModifier(kState, pkModifier);
}
BENCHMARK(BM_Color)->Name("modifiers/color")->Unit(benchmark::kMicrosecond);

void BM_Rotation(benchmark::State& kState) { RunModifier(kState, new NiPSysRotationModifier); }
BENCHMARK(BM_Rotation)->Name("modifiers/rotation")->Unit(benchmark::kMicrosecond);

void BM_Gravity(benchmark::State& kState) {
    NiNodePtr spObject = new NiNode;
    auto* pkModifier = new NiPSysGravityModifier;
    pkModifier->SetModifierObj(spObject);
    pkModifier->SetTurbulence(0.0f);
    RunModifier(kState, pkModifier, spObject);
}
BENCHMARK(BM_Gravity)->Name("modifiers/gravity")->Unit(benchmark::kMicrosecond);

void BM_Drag(benchmark::State& kState) {
    NiNodePtr spObject = new NiNode;
    auto* pkModifier = new NiPSysDragModifier;
    pkModifier->SetModifierObj(spObject);
    RunModifier(kState, pkModifier, spObject);
}
BENCHMARK(BM_Drag)->Name("modifiers/drag")->Unit(benchmark::kMicrosecond);

void BM_Bomb(benchmark::State& kState) {
    NiNodePtr spObject = new NiNode;
    auto* pkModifier = new NiPSysBombModifier;
    pkModifier->SetModifierObj(spObject);
    pkModifier->SetDeltaV(1.0f);
    RunModifier(kState, pkModifier, spObject);
}
BENCHMARK(BM_Bomb)->Name("modifiers/bomb")->Unit(benchmark::kMicrosecond);

void BM_MeshUpdate(benchmark::State& kState) {
    // A mesh system's data with a node of meshes, one per particle.
    auto* pkModifier = new NiPSysMeshUpdateModifier;
    NiRefPtr<NiMeshPSysData> spData = new NiMeshPSysData(0, 0);
    NiNodePtr spMeshes = new NiNode;
    spData->SetParticleMeshes(spMeshes);
    NiParticleSystemPtr spSource = MakeSystem();
    NiPSysData* pkSource = spSource->GetPSysData();
    spData->SetVertices(NUM_PARTICLES, pkSource->GetVertices());
    spData->SetParticleInfo(static_cast<NiParticleInfo*>(NiMalloc(sizeof(NiParticleInfo) * NUM_PARTICLES)));
    for (std::uint16_t i = 0; i < NUM_PARTICLES; ++i) {
        spData->GetParticleInfo()[i] = pkSource->GetParticleInfo()[i];
        spMeshes->SetAt(i, new NiNode);
    }
    spData->SetActiveVertexCount(NUM_PARTICLES);
    NiPSysModifierPtr spModifier = pkModifier;
    float fTime = 0.0f;
    for (auto _ : kState) {
        fTime += 0.001f;
        pkModifier->Update(fTime, spData);
        benchmark::ClobberMemory();
    }
    kState.SetItemsProcessed(kState.iterations() * NUM_PARTICLES);
}
BENCHMARK(BM_MeshUpdate)->Name("modifiers/mesh_update")->Unit(benchmark::kMicrosecond);

}  // namespace particle_modifiers_bench

// The engine runs around the benchmarks: started once the program's own
// statics exist and shut down before they go.
int main(int argc, char** argv) {
    NiStaticDataManager::Init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    NiStaticDataManager::Shutdown();
    return 0;
}
