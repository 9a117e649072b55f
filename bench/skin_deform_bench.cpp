// CPU skinning of 20,000 vertices (positions and normals, four weights each,
// 32 bones) against a plain loop over bone transforms composed beforehand.
#include "engine/main/node.h"
#include "engine/main/skin_instance.h"
#include "engine/system/static_data_manager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace skin_deform_bench {

constexpr std::uint32_t VERTICES = 20000;
constexpr std::uint32_t BONES = 32;
constexpr std::uint32_t WEIGHTS = 4;

struct Scene {
    Scene() {
        NiStaticDataManager::Init();
        spRoot = new NiNode;
        spRoot->SetTranslate(NiPoint3(1.0f, 2.0f, 3.0f));
        std::vector<NiAVObject*> kBones;
        for (std::uint32_t b = 0; b < BONES; ++b) {
            NiNodePtr spBone = new NiNode;
            spBone->SetTranslate(NiPoint3(0.1f * b, -0.2f * b, 0.05f * b));
            spRoot->AttachChild(spBone);
            kBones.push_back(spBone);
        }
        spRoot->Update(0.0f);
        spData = new NiSkinData;
        spData->SetBoneCount(BONES);
        // Vertex v is weighted by bones v, v+1, v+2, v+3 (mod 32).
        std::vector<std::vector<NiSkinData::BoneVertData>> kWeights(BONES);
        for (std::uint32_t v = 0; v < VERTICES; ++v) {
            for (std::uint32_t w = 0; w < WEIGHTS; ++w) {
                kWeights[(v + w) % BONES].push_back({static_cast<std::uint16_t>(v), 0.25f});
            }
        }
        for (std::uint32_t b = 0; b < BONES; ++b) {
            spData->SetBoneVertData(b, static_cast<std::uint16_t>(kWeights[b].size()), kWeights[b].data());
        }
        spSkin = new NiSkinInstance(spData, spRoot, kBones.data());
        for (std::uint32_t v = 0; v < VERTICES; ++v) {
            akSource.emplace_back(std::sin(0.01f * v), std::cos(0.02f * v), 0.001f * v);
            akNormals.emplace_back(0.0f, 0.6f, 0.8f);
        }
        akPositions.resize(VERTICES);
        akOutNormals.resize(VERTICES);
    }
    ~Scene() {
        spSkin = nullptr;
        spData = nullptr;
        spRoot = nullptr;
        NiStaticDataManager::Shutdown();
    }

    NiNodePtr spRoot;
    NiSkinDataPtr spData;
    NiSkinInstancePtr spSkin;
    std::vector<NiPoint3> akSource, akNormals, akPositions, akOutNormals;
};

Scene& GetScene() {
    static Scene s_kScene;
    return s_kScene;
}

void BM_Deform(benchmark::State& kState) {
    Scene& k = GetScene();
    for (auto _ : kState) {
        k.spSkin->Deform(k.akSource.data(), k.akNormals.data(), VERTICES, k.akPositions.data(),
                         k.akOutNormals.data(), nullptr, nullptr, sizeof(NiPoint3));
        benchmark::DoNotOptimize(k.akPositions.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Deform);

// The same work with the bone transforms composed before the timed loop.
void BM_BaselineLoop(benchmark::State& kState) {
    Scene& k = GetScene();
    const NiSkinData::BoneData* pkBones = k.spData->GetBoneData();
    NiTransform kToSkin = k.spData->GetRootParentToSkin() * k.spRoot->GetWorldTransform().Invert();
    std::vector<NiTransform> kMatrices;
    for (std::uint32_t b = 0; b < BONES; ++b) {
        kMatrices.push_back((kToSkin * k.spSkin->GetBone(b)->GetWorldTransform()) * pkBones[b].m_kSkinToBone);
    }
    for (auto _ : kState) {
        std::memset(static_cast<void*>(k.akPositions.data()), 0, VERTICES * sizeof(NiPoint3));
        std::memset(static_cast<void*>(k.akOutNormals.data()), 0, VERTICES * sizeof(NiPoint3));
        for (std::uint32_t b = 0; b < BONES; ++b) {
            const NiTransform& kM = kMatrices[b];
            for (std::uint16_t w = 0; w < pkBones[b].m_usVerts; ++w) {
                const NiSkinData::BoneVertData& kW = pkBones[b].m_pkBoneVertData[w];
                NiPoint3 kP = kM.m_Rotate * k.akSource[kW.m_usVert];
                k.akPositions[kW.m_usVert] += (kP * kM.m_fScale + kM.m_Translate) * kW.m_fWeight;
                k.akOutNormals[kW.m_usVert] += (kM.m_Rotate * k.akNormals[kW.m_usVert]) * kW.m_fWeight;
            }
        }
        for (NiPoint3& kN : k.akOutNormals) {
            float fLength = std::sqrt(kN.SqrLength());
            if (fLength > 0.0f) {
                kN *= 1.0f / fLength;
            }
        }
        benchmark::DoNotOptimize(k.akPositions.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BaselineLoop);

}  // namespace skin_deform_bench

BENCHMARK_MAIN();
