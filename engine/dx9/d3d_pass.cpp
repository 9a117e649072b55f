#include "engine/dx9/d3d_pass.h"

NiTObjectPool<NiD3DPass>* NiD3DPass::ms_pkPassPool = nullptr;

NiD3DPass* NiD3DPass::CreateNewPass() {
    if (!ms_pkPassPool) {
        ms_pkPassPool = new NiTObjectPool<NiD3DPass>(POOL_BLOCK_SIZE);
    }
    NiD3DPass* pkPass = ms_pkPassPool->Allocate();
    pkPass->m_uiUseCount = 0;
    pkPass->m_bFromPool = true;
    pkPass->m_bInPool = false;
    return pkPass;
}

void NiD3DPass::ReleaseMembers() {
    m_spVertexShader = nullptr;
    m_spPixelShader = nullptr;
    m_spVertexConstantMap = nullptr;
    m_spPixelConstantMap = nullptr;
    m_kStages.RemoveAll();
}

void NiD3DPass::ReleasePass(NiD3DPass* pkPass) {
    if (!pkPass) return;
    if (!pkPass->m_bFromPool || !ms_pkPassPool) {
        if (!pkPass->m_bFromPool) delete pkPass;
        return;
    }
    if (pkPass->m_bInPool) return;
    pkPass->ReleaseMembers();
    pkPass->m_uiUseCount = 0;
    pkPass->m_bInPool = true;
    ms_pkPassPool->Release(pkPass);
}

void NiD3DPass::DecUseCount(NiD3DPass* pkPass) {
    if (!pkPass || pkPass->m_uiUseCount == 0) return;
    if (--pkPass->m_uiUseCount == 0) {
        ReleasePass(pkPass);
    }
}

void NiD3DPass::DestroyPassPool() {
    if (!ms_pkPassPool) return;
    delete ms_pkPassPool;
    ms_pkPassPool = nullptr;
}
