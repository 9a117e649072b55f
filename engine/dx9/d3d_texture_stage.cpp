#include "engine/dx9/d3d_texture_stage.h"

#include "engine/main/engine_arrays.h"

NiTObjectPool<NiD3DTextureStage>* NiD3DTextureStage::ms_pkStagePool = nullptr;
NiFastCriticalSection NiD3DTextureStage::ms_kPoolLock;

NiD3DTextureStage* NiD3DTextureStage::CreateNewStage() {
    NiLockScope<NiFastCriticalSection> kScope(ms_kPoolLock);
    if (!ms_pkStagePool) {
        ms_pkStagePool = new NiTObjectPool<NiD3DTextureStage>(POOL_BLOCK_SIZE);
    }
    NiD3DTextureStage* pkStage = ms_pkStagePool->Allocate();
    pkStage->m_uiStage = 0;
    pkStage->m_uiUseCount = 1;
    pkStage->m_bFromPool = true;
    pkStage->m_bInPool = false;
    return pkStage;
}

void NiD3DTextureStage::ReturnTextureStage(NiD3DTextureStage* pkStage) {
    if (!pkStage) return;
    if (!pkStage->m_bFromPool) {
        delete pkStage;
        return;
    }
    NiLockScope<NiFastCriticalSection> kScope(ms_kPoolLock);
    // Without a pool (already shut down) the stage's block is gone or going.
    if (!ms_pkStagePool || pkStage->m_bInPool) return;
    pkStage->m_spTexture = nullptr;
    pkStage->m_kName = NiSharedString();
    pkStage->m_uiUseCount = 0;
    pkStage->m_bInPool = true;
    ms_pkStagePool->Release(pkStage);
}

void NiD3DTextureStage::DecUseCount(NiD3DTextureStage* pkStage) {
    if (!pkStage || pkStage->m_uiUseCount == 0) return;
    if (--pkStage->m_uiUseCount == 0) {
        ReturnTextureStage(pkStage);
    }
}

void NiD3DTextureStage::DestroyTextureStagePool() {
    NiLockScope<NiFastCriticalSection> kScope(ms_kPoolLock);
    delete ms_pkStagePool;
    ms_pkStagePool = nullptr;
}

NiD3DTextureStageArray::~NiD3DTextureStageArray() {
    RemoveAll();
    ni_engine_arrays::ResizeArray(m_ppkStages, m_uiCapacity, 0);
}

std::uint32_t NiD3DTextureStageArray::Add(NiD3DTextureStage* pkStage) {
    if (!pkStage) return INVALID_INDEX;
    if (m_uiSize == m_uiCapacity) {
        ni_engine_arrays::ResizeArray(m_ppkStages, m_uiCapacity, m_uiCapacity ? m_uiCapacity * 2 : 4);
    }
    m_ppkStages[m_uiSize] = pkStage;
    return m_uiSize++;
}

bool NiD3DTextureStageArray::RemoveAt(std::uint32_t uiIndex) {
    if (uiIndex >= m_uiSize) return false;
    NiD3DTextureStage* pkStage = m_ppkStages[uiIndex];
    for (std::uint32_t i = uiIndex + 1; i < m_uiSize; ++i) {
        m_ppkStages[i - 1] = m_ppkStages[i];
    }
    --m_uiSize;
    NiD3DTextureStage::DecUseCount(pkStage);
    return true;
}

void NiD3DTextureStageArray::RemoveAll() {
    // Cleared before the releases so a stage's return never sees itself here.
    std::uint32_t uiSize = m_uiSize;
    m_uiSize = 0;
    for (std::uint32_t i = 0; i < uiSize; ++i) {
        NiD3DTextureStage::DecUseCount(m_ppkStages[i]);
        m_ppkStages[i] = nullptr;
    }
}
