// The contact search of two 2,000-triangle meshes through their box trees
// against the brute-force test of all 4,000,000 triangle pairs of the same
// meshes (the moving-triangle test at rest). The meshes are rippled grids;
// the second stands upright through the first, so a band of triangles
// touches. The tree benchmark reports the speed-up over the brute force as
// a ratio, and both report the contacts they found (the tree's count is
// twice the pairs': both objects' callbacks hear of each contact).
#include "engine/collision/ni_box_tree.h"
#include "engine/collision/ni_collision_data.h"
#include "engine/collision/ni_moving_triangles.h"
#include "engine/main/node.h"
#include "engine/system/static_data_manager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace box_tree_bench {

constexpr int COLUMNS = 50;
constexpr int ROWS = 20;  // 2 x 50 x 20 = 2,000 triangles

int g_iContacts = 0;
int CountContact(NiCollisionRecord&) {
    ++g_iContacts;
    return 0;
}

struct Meshes {
    Meshes() {
        NiStaticDataManager::Init();
        for (int y = 0; y <= ROWS; ++y) {
            for (int x = 0; x <= COLUMNS; ++x) {
                akVertex.emplace_back(0.2f * x, 0.5f * y, 0.05f * std::sin(0.7f * x + 0.3f * y));
            }
        }
        for (int y = 0; y < ROWS; ++y) {
            for (int x = 0; x < COLUMNS; ++x) {
                const auto usA = static_cast<std::uint16_t>(y * (COLUMNS + 1) + x);
                const auto usB = static_cast<std::uint16_t>(usA + 1);
                const auto usC = static_cast<std::uint16_t>(usA + COLUMNS + 1);
                const auto usD = static_cast<std::uint16_t>(usC + 1);
                ausIndex.insert(ausIndex.end(), {usA, usB, usC, usC, usB, usD});
            }
        }
        const auto usVertices = static_cast<std::uint16_t>(akVertex.size());
        const auto usTriangles = static_cast<std::uint16_t>(ausIndex.size() / 3);
        kTreeA.Build(usTriangles, ausIndex.data(), usVertices, akVertex.data());
        kTreeB.Build(usTriangles, ausIndex.data(), usVertices, akVertex.data());
        spA = MakeObject(NiPoint3(0.0f, 0.0f, 0.0f), NiMatrix3::IDENTITY);
        // Upright (y becomes z) through the middle of the first mesh.
        spB = MakeObject(NiPoint3(0.05f, 5.0f, -5.0f), NiMatrix3(1, 0, 0, 0, 0, -1, 0, 1, 0));
        WorldTriangles(spA, akWorldA);
        WorldTriangles(spB, akWorldB);
    }
    ~Meshes() {
        spA = nullptr;
        spB = nullptr;
        kTreeA.Clear();
        kTreeB.Clear();
        NiStaticDataManager::Shutdown();
    }

    static NiNodePtr MakeObject(const NiPoint3& kPlace, const NiMatrix3& kRotate) {
        NiNodePtr spNode = new NiNode;
        spNode->SetTranslate(kPlace);
        spNode->SetRotate(kRotate);
        spNode->Update(0.0f);
        auto* pkData = new NiCollisionData;
        pkData->SetCollideCallback(&CountContact);
        spNode->SetCollisionObject(pkData);
        return spNode;
    }

    void WorldTriangles(NiAVObject* pkObject, std::vector<NiPoint3>& kOut) const {
        for (std::uint16_t us : ausIndex) {
            kOut.push_back(pkObject->GetWorldTransform() * akVertex[us]);
        }
    }

    int BruteForce() const {
        const NiPoint3 kRest(0.0f, 0.0f, 0.0f);
        int iContacts = 0;
        for (std::size_t a = 0; a < akWorldA.size(); a += 3) {
            for (std::size_t b = 0; b < akWorldB.size(); b += 3) {
                float fTime = 0.0f;
                iContacts +=
                    NiFindMovingTriangles(&akWorldA[a], &akWorldB[b], kRest, kRest, 0.0f, fTime) ? 1 : 0;
            }
        }
        return iContacts;
    }

    std::vector<NiPoint3> akVertex;
    std::vector<std::uint16_t> ausIndex;
    std::vector<NiPoint3> akWorldA;
    std::vector<NiPoint3> akWorldB;
    NiBoxTree kTreeA;
    NiBoxTree kTreeB;
    NiNodePtr spA;
    NiNodePtr spB;
};

void TreeSearch(benchmark::State& kState) {
    Meshes kMeshes;
    const auto kBruteStart = std::chrono::steady_clock::now();
    const int iBruteContacts = kMeshes.BruteForce();
    const std::chrono::duration<double> kBrute = std::chrono::steady_clock::now() - kBruteStart;
    int iContacts = 0;
    std::chrono::duration<double> kTree(0.0);
    for (auto _ : kState) {
        g_iContacts = 0;
        bool bFound = false;
        const auto kStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(kMeshes.kTreeA.FindIntersections(&kMeshes.kTreeB, kMeshes.spA, kMeshes.spB,
                                                                  kMeshes.spA, kMeshes.spB, bFound));
        kTree += std::chrono::steady_clock::now() - kStart;
        iContacts = g_iContacts;
    }
    kState.counters["contacts"] = iContacts;
    kState.counters["brute_force_contacts"] = iBruteContacts;
    kState.counters["speedup_over_brute_force"] =
        kBrute.count() / (kTree.count() / static_cast<double>(kState.iterations()));
}
BENCHMARK(TreeSearch)->Name("box_tree/find_intersections_2000x2000")->Unit(benchmark::kMicrosecond);

void BruteForce(benchmark::State& kState) {
    Meshes kMeshes;
    int iContacts = 0;
    for (auto _ : kState) {
        iContacts = kMeshes.BruteForce();
        benchmark::DoNotOptimize(iContacts);
    }
    kState.counters["contacts"] = iContacts;
}
BENCHMARK(BruteForce)
    ->Name("box_tree/baseline_all_triangle_pairs")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace box_tree_bench
