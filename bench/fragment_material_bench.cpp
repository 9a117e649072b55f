// Finding the shader of a lit, textured geometry on a cache hit: the fragment
// material's 37-bucket lookup (descriptor generated, hashed, compared by its
// five words) against a std::unordered_map find keyed by the same five
// words. "ratio" reports the material's time over the map's, measured in one
// run over the same descriptors; 200 shaders are cached in both.
#include "engine/system/static_data_manager.h"
#include "engine/main/gpu_program.h"
#include "engine/materials/fragment_material_testutil.h"
#include "engine/materials/standard_material_descriptor.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace fragment_material_bench {

constexpr std::uint32_t SHADERS = 200;
constexpr int LOOKUPS = 1000;

using Key = std::array<std::uintptr_t, 5>;

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        std::size_t h = 0;
        for (std::uintptr_t w : k) {
            h = h * 1099511628211ull + w;
        }
        return h;
    }
};

Key MakeKey(const NiMaterialDescriptor& kDescriptor) {
    return {reinterpret_cast<std::uintptr_t>(kDescriptor.m_kIdentifier.c_str()), kDescriptor.m_auiWords[0],
            kDescriptor.m_auiWords[1], kDescriptor.m_auiWords[2], kDescriptor.m_auiWords[3]};
}

// A lit, textured geometry's descriptor, varied by i.
NiMaterialDescriptor LitTextured(std::uint32_t i) {
    NiStandardMaterialDescriptor kStandard;
    kStandard.SetField("BASEMAPCOUNT", 1);
    kStandard.SetField("NORMAL", 1);
    kStandard.SetField("POINTLIGHTCOUNT", 1 + i % 3);
    kStandard.SetField("DIRLIGHTCOUNT", 1);
    kStandard.SetUVSetCount(1 + (i / 3) % 4);
    NiMaterialDescriptor kDescriptor;
    kDescriptor.m_kIdentifier = kStandard.GetIdentifier();
    for (std::uint32_t w = 0; w < 4; ++w) {
        kDescriptor.m_auiWords[w] = kStandard.GetWord(w);
    }
    kDescriptor.m_auiWords[3] ^= i << 8;
    return kDescriptor;
}

struct Fixture {
    Fixture() {
        NiStaticDataManager::Init();
        spMaterial = new NiTestFragmentMaterial("BenchMaterial", nullptr);
        spVertex = new NiTestLookupCache;
        spPixel = new NiTestLookupCache;
        spVertex->AddProgram(1, new NiGPUProgram(NiGPUProgram::PROGRAM_VERTEX));
        spPixel->AddProgram(101, new NiGPUProgram(NiGPUProgram::PROGRAM_PIXEL));
        spMaterial->SetProgramCache(spVertex, NiFragmentMaterial::PROGRAM_VERTEX);
        spMaterial->SetProgramCache(spPixel, NiFragmentMaterial::PROGRAM_PIXEL);
        for (std::uint32_t i = 0; i < SHADERS; ++i) {
            kDescriptors.push_back(LitTextured(i));
            NiShader* pkShader = spMaterial->GetShader(kDescriptors.back());
            kMap.emplace(MakeKey(kDescriptors.back()), pkShader);
        }
        spMaterial->m_spLastShader = nullptr;
    }
    ~Fixture() {
        kMap.clear();
        kDescriptors.clear();
        spMaterial = nullptr;
        spVertex = nullptr;
        spPixel = nullptr;
        NiStaticDataManager::Shutdown();
    }
    std::uintptr_t MaterialPass() {
        std::uintptr_t uiSum = 0;
        for (int i = 0; i < LOOKUPS; ++i) {
            spMaterial->m_kGeometryDescriptor = kDescriptors[static_cast<std::uint32_t>(i) % SHADERS];
            uiSum += reinterpret_cast<std::uintptr_t>(
                spMaterial->GetCurrentShader(nullptr, nullptr, nullptr, nullptr, 0));
        }
        return uiSum;
    }
    std::uintptr_t MapPass() {
        std::uintptr_t uiSum = 0;
        for (int i = 0; i < LOOKUPS; ++i) {
            NiMaterialDescriptor kDescriptor = kDescriptors[static_cast<std::uint32_t>(i) % SHADERS];
            auto kIter = kMap.find(MakeKey(kDescriptor));
            uiSum += reinterpret_cast<std::uintptr_t>(kIter == kMap.end() ? nullptr : kIter->second);
        }
        return uiSum;
    }

    NiRefPtr<NiTestFragmentMaterial> spMaterial;
    NiRefPtr<NiTestLookupCache> spVertex;
    NiRefPtr<NiTestLookupCache> spPixel;
    std::vector<NiMaterialDescriptor> kDescriptors;
    std::unordered_map<Key, NiShader*, KeyHash> kMap;
};

void BM_MaterialCacheHit(benchmark::State& kState) {
    Fixture k;
    for (auto _ : kState) {
        benchmark::DoNotOptimize(k.MaterialPass());
    }
    kState.SetItemsProcessed(kState.iterations() * LOOKUPS);
}
BENCHMARK(BM_MaterialCacheHit);

void BM_UnorderedMapHit(benchmark::State& kState) {
    Fixture k;
    for (auto _ : kState) {
        benchmark::DoNotOptimize(k.MapPass());
    }
    kState.SetItemsProcessed(kState.iterations() * LOOKUPS);
}
BENCHMARK(BM_UnorderedMapHit);

// Both on the same descriptors in one run; the counter is their time ratio.
void BM_MaterialOverUnorderedMap(benchmark::State& kState) {
    Fixture k;
    using Clock = std::chrono::steady_clock;
    double dMaterial = 0.0;
    double dMap = 0.0;
    for (auto _ : kState) {
        Clock::time_point kStart = Clock::now();
        benchmark::DoNotOptimize(k.MaterialPass());
        Clock::time_point kMiddle = Clock::now();
        benchmark::DoNotOptimize(k.MapPass());
        Clock::time_point kEnd = Clock::now();
        dMaterial += std::chrono::duration<double>(kMiddle - kStart).count();
        dMap += std::chrono::duration<double>(kEnd - kMiddle).count();
    }
    kState.counters["ratio"] = dMap > 0.0 ? dMaterial / dMap : 0.0;
}
BENCHMARK(BM_MaterialOverUnorderedMap);

}  // namespace fragment_material_bench

BENCHMARK_MAIN();
