#include "engine/main/culling_process.h"

#include "engine/main/av_object.h"
#include "engine/system/raw_alloc.h"

#include <new>

NiVisibleArray::NiVisibleArray(std::uint32_t uiMaxSize, std::uint32_t uiGrowBy)
    : m_uiGrowBy(uiGrowBy ? uiGrowBy : 1) {
    if (uiMaxSize) {
        m_ppkArray = static_cast<NiAVObject**>(NiMalloc(sizeof(NiAVObject*) * uiMaxSize));
        if (!m_ppkArray) {
            throw std::bad_alloc();
        }
        m_uiMaxSize = uiMaxSize;
    }
}

NiVisibleArray::~NiVisibleArray() { NiFree(m_ppkArray); }

void NiVisibleArray::Add(NiAVObject& kObject) {
    if (m_uiCount == m_uiMaxSize) {
        std::uint64_t uiNew = static_cast<std::uint64_t>(m_uiMaxSize) + m_uiGrowBy;
        if (uiNew > 0xFFFFFFFFu / sizeof(NiAVObject*)) {
            throw std::bad_alloc();
        }
        Reserve(static_cast<std::uint32_t>(uiNew));
    }
    m_ppkArray[m_uiCount++] = &kObject;
}

void NiVisibleArray::Reserve(std::uint32_t uiMaxSize) {
    if (uiMaxSize <= m_uiMaxSize) {
        return;
    }
    auto** ppkNew = static_cast<NiAVObject**>(NiRealloc(m_ppkArray, sizeof(NiAVObject*) * uiMaxSize));
    if (!ppkNew) {
        throw std::bad_alloc();
    }
    m_ppkArray = ppkNew;
    m_uiMaxSize = uiMaxSize;
}

void NiCullingProcess::Cull(NiCamera* pkCamera, NiAVObject* pkScene, NiVisibleArray* pkVisibleSet) {
    NiVisibleArray* pkOld = m_pkVisibleSet;
    if (pkVisibleSet) {
        m_pkVisibleSet = pkVisibleSet;
    }
    m_pkCamera = pkCamera;
    if (pkScene) {
        pkScene->CullIfVisible(*this);
    }
    m_pkCamera = nullptr;
    m_pkVisibleSet = pkOld;
}

void NiCullingProcess::Process(NiAVObject* pkObject) {
    if (pkObject) {
        pkObject->OnVisible(*this);
    }
}

void NiCullingProcess::Append(NiAVObject& kObject) {
    if (m_pkVisibleSet) {
        m_pkVisibleSet->Add(kObject);
    }
}
