#include "engine/dx9/d3d_pass_array.h"

#include "engine/dx9/d3d_pass.h"
#include "engine/main/engine_arrays.h"
#include "engine/system/raw_alloc.h"

NiD3DPassArray::NiD3DPassArray(std::uint32_t uiCapacity, std::uint32_t uiGrowBy) : m_uiGrowBy(uiGrowBy) {
    SetSize(uiCapacity);
    RemoveAll();
}

NiD3DPassArray::~NiD3DPassArray() {
    RemoveAll();
    NiFree(m_ppkPasses);
}

void NiD3DPassArray::SetAt(std::uint32_t uiIndex, NiD3DPass* pkPass) {
    if (uiIndex == INVALID_INDEX) return;
    if (uiIndex >= m_uiMaxSize) {
        Grow(uiIndex + 1);
    }
    NiD3DPass* pkOld = m_ppkPasses[uiIndex];
    if (uiIndex >= m_uiSize) {
        m_uiSize = uiIndex + 1;
        if (pkPass) ++m_uiESize;
    } else if (!pkOld && pkPass) {
        ++m_uiESize;
    } else if (pkOld && !pkPass) {
        --m_uiESize;
    }
    if (pkOld == pkPass) return;
    m_ppkPasses[uiIndex] = pkPass;
    if (pkPass) pkPass->IncUseCount();
    NiD3DPass::DecUseCount(pkOld);
}

std::uint32_t NiD3DPassArray::Add(NiD3DPass* pkPass) {
    const std::uint32_t uiIndex = m_uiSize;
    SetAt(uiIndex, pkPass);
    return uiIndex;
}

void NiD3DPassArray::RemoveAll() {
    // Taken out first: a pass going back to its pool must not be reachable
    // through the array.
    for (std::uint32_t i = 0; i < m_uiSize; ++i) {
        NiD3DPass* pkPass = m_ppkPasses[i];
        m_ppkPasses[i] = nullptr;
        NiD3DPass::DecUseCount(pkPass);
    }
    m_uiSize = 0;
    m_uiESize = 0;
}

void NiD3DPassArray::SetSize(std::uint32_t uiCapacity) {
    if (uiCapacity == m_uiMaxSize) return;
    if (uiCapacity < m_uiSize) {
        for (std::uint32_t i = uiCapacity; i < m_uiSize; ++i) {
            NiD3DPass* pkPass = m_ppkPasses[i];
            m_ppkPasses[i] = nullptr;
            if (pkPass) {
                --m_uiESize;
                NiD3DPass::DecUseCount(pkPass);
            }
        }
        m_uiSize = uiCapacity;
    }
    // Slots past the size are empty, so the kept prefix is exactly the used one.
    ni_engine_arrays::ResizeArray(m_ppkPasses, m_uiMaxSize, uiCapacity);
}

void NiD3DPassArray::Grow(std::uint32_t uiAtLeast) {
    std::uint64_t uiNew = static_cast<std::uint64_t>(m_uiMaxSize) + (m_uiGrowBy ? m_uiGrowBy : 1);
    if (uiNew < uiAtLeast) uiNew = uiAtLeast;
    if (uiNew >= INVALID_INDEX) uiNew = INVALID_INDEX - 1;
    SetSize(static_cast<std::uint32_t>(uiNew));
}
