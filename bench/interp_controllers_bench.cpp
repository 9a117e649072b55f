// A multi-target transform controller of 60 slots, each blending two keyed
// transform interpolators, against 60 single transform controllers of one
// keyed interpolator each, over the same frames. The multi-target update is
// expected to cost at most three times the 60 single updates ("ratio", one
// run) and to allocate nothing per frame ("allocations": global operator new
// calls and engine objects made during the timed updates).
#include "engine/animation/transform_controllers.h"
#include "engine/main/node.h"
#include "engine/system/static_data_manager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

namespace interp_controllers_bench {

std::atomic<std::uint64_t> g_uiNews{0};

constexpr std::uint32_t SLOTS = 60;
constexpr std::uint32_t KEYS = 30;
constexpr int FRAMES = 200;

// Linear position and rotation keys over [0, KEYS - 1].
NiTransformInterpolator* Keyed(float fPhase) {
    auto* pkPos = static_cast<NiPositionKeyLinear*>(
        NiKeyOperations::NewKeys(NiAnimationKey::POSKEY, NiAnimationKey::LINKEY)(KEYS));
    auto* pkRot = static_cast<NiRotationKeyLinear*>(
        NiKeyOperations::NewKeys(NiAnimationKey::ROTKEY, NiAnimationKey::LINKEY)(KEYS));
    for (std::uint32_t i = 0; i < KEYS; ++i) {
        float f = static_cast<float>(i);
        pkPos[i].m_fTime = f;
        pkPos[i].m_kPos = NiPoint3(f + fPhase, 0.5f * f, 0.0f);
        pkRot[i].m_fTime = f;
        pkRot[i].m_kQuat.FromAngleAxis(0.1f * f + fPhase, NiPoint3(0.0f, 0.0f, 1.0f));
    }
    auto* pkData = new NiTransformData;
    pkData->ReplacePosKeys(pkPos, KEYS, NiAnimationKey::LINKEY);
    pkData->ReplaceRotKeys(pkRot, KEYS, NiAnimationKey::LINKEY);
    return new NiTransformInterpolator(pkData);
}

struct Scenes {
    Scenes() {
        NiStaticDataManager::Init();
        spMultiRoot = new NiNode;
        spSingleRoot = new NiNode;
        spMulti = new NiMultiTargetTransformController;
        spMulti->AllocateSlots(SLOTS);
        spMulti->SetTarget(spMultiRoot);
        for (std::uint32_t i = 0; i < SLOTS; ++i) {
            NiNodePtr spA = new NiNode;
            NiNodePtr spB = new NiNode;
            spA->SetFlags(static_cast<std::uint16_t>(spA->GetFlags() | NiAVObject::SELECTIVE_UPDATE_MASK));
            spMultiRoot->AttachChild(spA);
            spSingleRoot->AttachChild(spB);
            std::uint16_t usSlot = spMulti->AddSlotTarget(spA);
            // As a bound sequence leaves it: manager-controlled, item times
            // written every frame.
            NiBlendInterpolator* pkBlend = spMulti->MakeBlendInterpolator(usSlot, true, false, 0.0f, 2);
            pkBlend->SetManagerControlled(true);
            pkBlend->AddItem(Keyed(0.0f), 1.0f, 0, 1.0f);
            pkBlend->AddItem(Keyed(0.5f), 1.0f, 0, 1.0f);
            kBlends.push_back(pkBlend);
            NiRefPtr<NiTransformController> spSingle = new NiTransformController;
            spSingle->SetSlotInterpolator(Keyed(0.0f), 0);
            spSingle->SetTarget(spB);
            spSingle->UpdateKeyTimeRange();
            kSingles.push_back(spSingle);
        }
    }
    ~Scenes() {
        for (auto& sp : kSingles) {
            sp->SetTarget(nullptr);
        }
        kSingles.clear();
        kBlends.clear();
        spMulti->SetTarget(nullptr);
        spMulti = nullptr;
        spMultiRoot = nullptr;
        spSingleRoot = nullptr;
        NiStaticDataManager::Shutdown();
    }

    float Time(int iFrame) const { return static_cast<float>(iFrame) * (KEYS - 1) / FRAMES; }
    void MultiPass() {
        for (int i = 0; i < FRAMES; ++i) {
            for (NiBlendInterpolator* pkBlend : kBlends) {
                pkBlend->SetItemTime(0, Time(i));
                pkBlend->SetItemTime(1, Time(i));
            }
            spMulti->Update(Time(i));
        }
    }
    void SinglePass() {
        for (int i = 0; i < FRAMES; ++i) {
            for (auto& sp : kSingles) {
                sp->Update(Time(i));
            }
        }
    }

    NiNodePtr spMultiRoot;
    NiNodePtr spSingleRoot;
    NiRefPtr<NiMultiTargetTransformController> spMulti;
    std::vector<NiRefPtr<NiTransformController>> kSingles;
    std::vector<NiBlendInterpolator*> kBlends;
};

void BM_MultiTargetOverSingles(benchmark::State& kState) {
    Scenes kScenes;
    kScenes.MultiPass();  // warm the key caches
    kScenes.SinglePass();
    using Clock = std::chrono::steady_clock;
    double dMulti = 0.0;
    double dSingle = 0.0;
    std::uint64_t uiNews = 0;
    std::int64_t iObjects = 0;
    for (auto _ : kState) {
        std::uint64_t uiNewsBefore = g_uiNews.load();
        std::uint32_t uiObjectsBefore = NiRefObject::GetTotalObjectCount();
        Clock::time_point kStart = Clock::now();
        kScenes.MultiPass();
        Clock::time_point kMiddle = Clock::now();
        kScenes.SinglePass();
        Clock::time_point kEnd = Clock::now();
        uiNews += g_uiNews.load() - uiNewsBefore;
        iObjects += static_cast<std::int64_t>(NiRefObject::GetTotalObjectCount()) - uiObjectsBefore;
        dMulti += std::chrono::duration<double>(kMiddle - kStart).count();
        dSingle += std::chrono::duration<double>(kEnd - kMiddle).count();
    }
    kState.counters["ratio"] = dSingle > 0.0 ? dMulti / dSingle : 0.0;
    kState.counters["allocations"] = static_cast<double>(uiNews) + static_cast<double>(iObjects);
}
BENCHMARK(BM_MultiTargetOverSingles);

}  // namespace interp_controllers_bench

void* operator new(std::size_t stSize) {
    interp_controllers_bench::g_uiNews.fetch_add(1, std::memory_order_relaxed);
    if (void* pv = std::malloc(stSize ? stSize : 1)) {
        return pv;
    }
    throw std::bad_alloc();
}
void operator delete(void* pv) noexcept { std::free(pv); }
void operator delete(void* pv, std::size_t) noexcept { std::free(pv); }
