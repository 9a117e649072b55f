// First-hit unsorted picking of a 10,000-triangle shape against a flat loop
// of the ray-triangle test over the same triangles. The ray hits only the
// last triangle, so both visit every one. The counters report what a pick
// after the first allocates: heap blocks and new result records.
#include "engine/collision/ni_picker.h"
#include "engine/collision/ni_ray_triangle.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/node.h"
#include "engine/main/tri_shape_data.h"
#include "engine/system/static_data_manager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace picker_bench {

std::atomic<std::uint64_t> g_uiAllocations{0};

constexpr std::uint16_t COLUMNS = 100;
constexpr std::uint16_t ROWS = 50;  // 2 x 100 x 50 = 10,000 triangles

struct Scene {
    Scene() {
        NiStaticDataManager::Init();
        for (std::uint16_t y = 0; y <= ROWS; ++y) {
            for (std::uint16_t x = 0; x <= COLUMNS; ++x) {
                akVertex.emplace_back(static_cast<float>(x), static_cast<float>(y), 0.0f);
            }
        }
        for (std::uint16_t y = 0; y < ROWS; ++y) {
            for (std::uint16_t x = 0; x < COLUMNS; ++x) {
                const auto usA = static_cast<std::uint16_t>(y * (COLUMNS + 1) + x);
                const auto usB = static_cast<std::uint16_t>(usA + 1);
                const auto usC = static_cast<std::uint16_t>(usA + COLUMNS + 1);
                const auto usD = static_cast<std::uint16_t>(usC + 1);
                ausIndex.insert(ausIndex.end(), {usA, usB, usC, usC, usB, usD});
            }
        }
        spShape = new NiTriShape(new NiTriShapeData(
            static_cast<std::uint16_t>(akVertex.size()), akVertex.data(), nullptr, nullptr, nullptr, 0, 0,
            static_cast<std::uint16_t>(ausIndex.size() / 3), ausIndex.data()));
        spRoot = new NiNode;
        spRoot->AttachChild(spShape);
        spRoot->Update(0.0f);
    }
    ~Scene() {
        spShape = nullptr;
        spRoot = nullptr;
        NiStaticDataManager::Shutdown();
    }

    std::vector<NiPoint3> akVertex;
    std::vector<std::uint16_t> ausIndex;
    NiRefPtr<NiTriShape> spShape;
    NiNodePtr spRoot;
    // Inside the last square's second triangle.
    NiPoint3 kOrigin = NiPoint3(COLUMNS - 0.25f, ROWS - 0.25f, 5.0f);
    NiPoint3 kDir = NiPoint3(0.0f, 0.0f, -1.0f);
};

void PickFirstUnsorted(benchmark::State& kState) {
    Scene kScene;
    NiPicker kPicker(0, 8);
    kPicker.m_ePickMode = NiPicker::FIND_FIRST;
    kPicker.m_eSortMode = NiPicker::NO_SORT;
    kPicker.m_spTarget = kScene.spRoot.Get();
    kPicker.PickObjects(kScene.kOrigin, kScene.kDir);
    const std::uint32_t uiRecords = kPicker.GetResults().GetAllocated();
    const std::uint64_t uiBefore = g_uiAllocations.load();
    for (auto _ : kState) {
        benchmark::DoNotOptimize(kPicker.PickObjects(kScene.kOrigin, kScene.kDir));
    }
    kState.counters["heap_blocks_per_pick"] =
        static_cast<double>(g_uiAllocations.load() - uiBefore) / static_cast<double>(kState.iterations());
    kState.counters["new_records"] = kPicker.GetResults().GetAllocated() - uiRecords;
    kPicker.m_spTarget = nullptr;
}
BENCHMARK(PickFirstUnsorted)->Name("pick/first_hit_unsorted")->Unit(benchmark::kMicrosecond);

void FlatRayTriangleLoop(benchmark::State& kState) {
    Scene kScene;
    for (auto _ : kState) {
        bool bHit = false;
        const std::size_t stTriangles = kScene.ausIndex.size() / 3;
        for (std::size_t t = 0; t < stTriangles && !bHit; ++t) {
            float fT, fU, fV;
            NiPoint3 kPoint;
            bHit =
                IntersectRayTriangle(kScene.kOrigin, kScene.kDir, kScene.akVertex[kScene.ausIndex[3 * t]],
                                     kScene.akVertex[kScene.ausIndex[3 * t + 1]],
                                     kScene.akVertex[kScene.ausIndex[3 * t + 2]], true, fT, fU, fV, kPoint);
        }
        benchmark::DoNotOptimize(bHit);
    }
}
BENCHMARK(FlatRayTriangleLoop)->Name("pick/baseline_flat_ray_triangle_loop")->Unit(benchmark::kMicrosecond);

}  // namespace picker_bench

void* operator new(std::size_t stSize) {
    picker_bench::g_uiAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* pv = std::malloc(stSize == 0 ? 1 : stSize)) {
        return pv;
    }
    throw std::bad_alloc();
}
void operator delete(void* pv) noexcept { std::free(pv); }
void operator delete(void* pv, std::size_t) noexcept { std::free(pv); }
