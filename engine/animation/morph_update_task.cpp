#include "engine/animation/morph_update_task.h"

#include <memory>
#include <mutex>
#include <vector>

NiImplementRTTI(NiGeomMorpherUpdateTask, NiObject);

namespace ni_morph_update_task {

struct Pool {
    std::recursive_mutex m_kLock;
    std::vector<NiGeomMorpherUpdateTask*> m_kFree;
    std::vector<std::unique_ptr<NiGeomMorpherUpdateTask[]>> m_kBlocks;
    std::uint32_t m_uiGrowth = NiGeomMorpherUpdateTask::FIRST_GROWTH;
    std::uint32_t m_uiAllocated = 0;
};

Pool* g_pkPool = nullptr;

}  // namespace ni_morph_update_task

void NiGeomMorpherUpdateTask::CreatePool() {
    if (!ni_morph_update_task::g_pkPool) {
        ni_morph_update_task::g_pkPool = new ni_morph_update_task::Pool;
    }
}

void NiGeomMorpherUpdateTask::DestroyPool() {
    delete ni_morph_update_task::g_pkPool;
    ni_morph_update_task::g_pkPool = nullptr;
}

NiGeomMorpherUpdateTask* NiGeomMorpherUpdateTask::Acquire() {
    using namespace ni_morph_update_task;
    CreatePool();
    std::lock_guard<std::recursive_mutex> kGuard(g_pkPool->m_kLock);
    if (g_pkPool->m_kFree.empty()) {
        std::uint32_t uiCount = g_pkPool->m_uiGrowth;
        g_pkPool->m_kBlocks.emplace_back(new NiGeomMorpherUpdateTask[uiCount]);
        for (std::uint32_t i = 0; i < uiCount; ++i) {
            g_pkPool->m_kFree.push_back(&g_pkPool->m_kBlocks.back()[i]);
        }
        g_pkPool->m_uiAllocated += uiCount;
        g_pkPool->m_uiGrowth *= 2;
    }
    // The first free task; the last one moves into its place.
    NiGeomMorpherUpdateTask* pkTask = g_pkPool->m_kFree.front();
    g_pkPool->m_kFree.front() = g_pkPool->m_kFree.back();
    g_pkPool->m_kFree.pop_back();
    return pkTask;
}

std::uint32_t NiGeomMorpherUpdateTask::GetAllocatedCount() {
    using namespace ni_morph_update_task;
    if (!g_pkPool) {
        return 0;
    }
    std::lock_guard<std::recursive_mutex> kGuard(g_pkPool->m_kLock);
    return g_pkPool->m_uiAllocated;
}

std::uint32_t NiGeomMorpherUpdateTask::GetFreeCount() {
    using namespace ni_morph_update_task;
    if (!g_pkPool) {
        return 0;
    }
    std::lock_guard<std::recursive_mutex> kGuard(g_pkPool->m_kLock);
    return static_cast<std::uint32_t>(g_pkPool->m_kFree.size());
}

void NiGeomMorpherUpdateTask::SetController(NiGeomMorpherController* pkController) {
    m_spController = pkController;
    m_spTarget = pkController ? pkController->GetTarget() : nullptr;
}

void NiGeomMorpherUpdateTask::Execute() {
    if (m_spController && m_spTarget && m_spTarget->GetRefCount() > 1) {
        m_spController->BeforeDisplay();
    }
    Release();
}

bool NiGeomMorpherUpdateTask::Release() {
    using namespace ni_morph_update_task;
    m_spController = nullptr;
    m_spTarget = nullptr;
    if (g_pkPool) {
        std::lock_guard<std::recursive_mutex> kGuard(g_pkPool->m_kLock);
        g_pkPool->m_kFree.push_back(this);
    }
    return true;
}
