#include "engine/main/accumulator.h"

#include "engine/main/alpha_property.h"
#include "engine/main/camera.h"
#include "engine/main/culling_process.h"
#include "engine/main/geometry.h"
#include "engine/main/renderer.h"
#include "engine/system/raw_alloc.h"

#include <new>

NiImplementRTTI(NiAccumulator, NiObject);
NiImplementRTTI(NiBackToFrontAccumulator, NiAccumulator);
NiImplementRTTI(NiAlphaAccumulator, NiBackToFrontAccumulator);
NiImplementCreateObject(NiAlphaAccumulator);

// ------------------------------------------------- NiBackToFrontAccumulator

NiBackToFrontAccumulator::~NiBackToFrontAccumulator() { FreeSortArrays(); }

void NiBackToFrontAccumulator::FreeSortArrays() {
    NiFree(m_ppkItems);
    NiFree(m_pfDepths);
    m_ppkItems = nullptr;
    m_pfDepths = nullptr;
    m_iMaxItems = 0;
}

void NiBackToFrontAccumulator::AddVisibleArray(NiVisibleArray& kArray) {
    const std::uint32_t uiCount = kArray.GetCount();
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        // Only geometry is drawn; anything else a culler left in the array
        // is passed over.
        if (auto* pkGeometry = NiDynamicCast<NiGeometry>(&kArray.GetAt(i))) {
            m_kItems.AddTail(pkGeometry);
        }
    }
}

void NiBackToFrontAccumulator::EndPass() {
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!pkRenderer) {
        return;
    }
    Sort();
    for (std::int32_t i = m_iNumItems - 1; i >= 0; --i) {
        NiGeometry* pkGeometry = m_ppkItems[i];
        if (!pkGeometry) {
            break;
        }
        m_uiCurrItem = static_cast<std::uint32_t>(i);
        pkGeometry->RenderImmediate(pkRenderer);
    }
    m_kItems.RemoveAll();
    m_iNumItems = 0;
    NiAccumulator::EndPass();
}

float NiBackToFrontAccumulator::GetItemDepth(const NiGeometry* pkGeometry, const NiPoint3& kViewDir) const {
    return pkGeometry->GetWorldBound().GetCenter().Dot(kViewDir);
}

void NiBackToFrontAccumulator::Sort() {
    m_iNumItems = static_cast<std::int32_t>(m_kItems.GetSize());
    if (m_iNumItems == 0) {
        return;
    }
    if (m_iNumItems > m_iMaxItems) {
        FreeSortArrays();
        const auto uiCount = static_cast<std::size_t>(m_iNumItems);
        m_ppkItems = static_cast<NiGeometry**>(NiMalloc(sizeof(NiGeometry*) * uiCount));
        m_pfDepths = static_cast<float*>(NiMalloc(sizeof(float) * uiCount));
        if (!m_ppkItems || !m_pfDepths) {
            FreeSortArrays();
            m_iNumItems = 0;
            throw std::bad_alloc();
        }
        m_iMaxItems = m_iNumItems;
    }

    // Without a camera every depth is 0 and the order is whatever the sort
    // leaves.
    const NiPoint3 kViewDir = m_pkCamera ? m_pkCamera->GetWorldDirection() : NiPoint3(0.0f, 0.0f, 0.0f);
    std::int32_t i = 0;
    for (NiTListIterator kPos = m_kItems.GetHeadPos(); kPos; kPos = m_kItems.GetNextPos(kPos), ++i) {
        NiGeometry* pkGeometry = m_kItems.Get(kPos);
        m_ppkItems[i] = pkGeometry;
        m_pfDepths[i] = GetItemDepth(pkGeometry, kViewDir);
    }
    SortObjectsByDepth(0, m_iNumItems - 1);
}

float NiBackToFrontAccumulator::ChoosePivot(std::int32_t l, std::int32_t r) const {
    // The median of the depths at the low end, the middle and the high end.
    const float fLow = m_pfDepths[l];
    const float fMid = m_pfDepths[(l + r) / 2];
    const float fHigh = m_pfDepths[r];
    if (fLow < fMid) {
        if (fMid < fHigh) {
            return fMid;
        }
        return fLow < fHigh ? fHigh : fLow;
    }
    if (fLow < fHigh) {
        return fLow;
    }
    return fMid < fHigh ? fHigh : fMid;
}

void NiBackToFrontAccumulator::SortObjectsByDepth(std::int32_t l, std::int32_t r) {
    while (l < r) {
        const float fPivot = ChoosePivot(l, r);
        std::int32_t i = l - 1;
        std::int32_t j = r + 1;
        for (;;) {
            do {
                --j;
            } while (m_pfDepths[j] > fPivot);
            do {
                ++i;
            } while (m_pfDepths[i] < fPivot);
            if (i >= j) {
                break;
            }
            std::swap(m_ppkItems[i], m_ppkItems[j]);
            std::swap(m_pfDepths[i], m_pfDepths[j]);
        }
        if (j == r) {
            // Every slot from l to r-1 is at most the pivot and slot r holds
            // it: the high end is in place.
            --r;
        } else {
            SortObjectsByDepth(l, j);
            l = j + 1;
        }
    }
}

// ------------------------------------------------------- NiAlphaAccumulator

void NiAlphaAccumulator::AddVisibleArray(NiVisibleArray& kArray) {
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    const std::uint32_t uiCount = kArray.GetCount();
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        auto* pkGeometry = NiDynamicCast<NiGeometry>(&kArray.GetAt(i));
        if (!pkGeometry) {
            continue;
        }
        NiPropertyStatePtr spState = pkGeometry->GetPropertyState();
        const auto* pkAlpha =
            spState ? static_cast<const NiAlphaProperty*>(spState->GetProperty(NiProperty::ALPHA)) : nullptr;
        const bool bSorted = pkAlpha && pkAlpha->GetAlphaBlending() &&
                             !(m_bObserveNoSortHint && pkAlpha->GetNoSorter()) &&
                             (pkGeometry->GetFlags() & NiAVObject::NO_SORT_MASK) == 0;
        if (bSorted) {
            m_kItems.AddTail(pkGeometry);
        } else if (pkRenderer) {
            pkGeometry->RenderImmediate(pkRenderer);
        }
    }
}

float NiAlphaAccumulator::GetItemDepth(const NiGeometry* pkGeometry, const NiPoint3& kViewDir) const {
    const NiBound& kBound = pkGeometry->GetWorldBound();
    float fDepth = kBound.GetCenter().Dot(kViewDir);
    if (m_bSortByClosestPoint) {
        fDepth -= kBound.GetRadius();
    }
    return fDepth;
}

NiObject* NiAlphaAccumulator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiAlphaAccumulator;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiAlphaAccumulator::CopyMembers(NiAlphaAccumulator* pkDest, NiCloningProcess& kCloning) {
    RegisterClone(kCloning, pkDest);
    pkDest->m_bObserveNoSortHint = m_bObserveNoSortHint;
    pkDest->m_bSortByClosestPoint = m_bSortByClosestPoint;
}
