#include "engine/animation/interpolators.h"

#include "engine/main/cloning_process.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/main/viewer_strings_math.h"

#include <cmath>

NiImplementRTTI(NiBlendInterpolator, NiInterpolator);

namespace ni_blend_interpolators {

constexpr std::uint32_t V_10_1_0_108 = NiStream::GetVersion(10, 1, 0, 108);
constexpr std::uint32_t V_10_1_0_110 = NiStream::GetVersion(10, 1, 0, 110);
constexpr std::uint32_t V_10_1_0_112 = NiStream::GetVersion(10, 1, 0, 112);

// A priority as files before 10.1.0.110 store it: 0x80000000 is the lowest,
// any other value keeps its low byte.
std::int8_t LoadOldPriority(NiStream& kStream) {
    std::uint32_t uiValue = 0;
    NiStreamLoadBinary(kStream, uiValue);
    return uiValue == 0x80000000u ? NiBlendInterpolator::NO_PRIORITY
                                  : static_cast<std::int8_t>(uiValue & 0xFF);
}

std::uint8_t LoadLowByteOfU16(NiStream& kStream) {
    std::uint16_t usValue = 0;
    NiStreamLoadBinary(kStream, usValue);
    return static_cast<std::uint8_t>(usValue & 0xFF);
}

}  // namespace ni_blend_interpolators

NiBlendInterpolator::NiBlendInterpolator(bool bManagerControlled, float fWeightThreshold,
                                         std::uint8_t ucArraySize)
    : m_ucFlags(bManagerControlled ? MANAGER_CONTROLLED_MASK : 0),
      m_ucArraySize(ucArraySize),
      m_kItems(ucArraySize),
      m_fWeightThreshold(fWeightThreshold) {}

void NiBlendInterpolator::MarkWeightsDirty() {
    m_ucFlags |= WEIGHTS_DIRTY_MASK;
    m_fTopWeightSum = -FLT_MAX;
    m_fNextWeightSum = -FLT_MAX;
    m_fTopEaseMax = -FLT_MAX;
}

bool NiBlendInterpolator::GrowItemArray() {
    if (m_ucArraySize > 0xFF - ms_ucArrayGrowBy) {
        return false;
    }
    m_ucArraySize = static_cast<std::uint8_t>(m_ucArraySize + ms_ucArrayGrowBy);
    m_kItems.resize(m_ucArraySize);
    return true;
}

std::uint8_t NiBlendInterpolator::AddItem(NiInterpolator* pkInterpolator, float fWeight,
                                          std::int8_t cPriority, float fEaseFactor) {
    if (!pkInterpolator) {
        return INVALID_INDEX;
    }
    std::uint32_t uiIndex = 0;
    while (uiIndex < m_ucArraySize && m_kItems[uiIndex].m_spItemInterp) {
        ++uiIndex;
    }
    if (uiIndex == m_ucArraySize && !GrowItemArray()) {
        return INVALID_INDEX;
    }
    BlendInterpItem& kItem = m_kItems[uiIndex];
    kItem.m_spItemInterp = pkInterpolator;
    kItem.m_fItemWeight = fWeight;
    kItem.m_cItemPriority = cPriority;
    kItem.m_fEaseFactor = fEaseFactor;

    if (cPriority > m_cNextPriority) {
        if (cPriority > m_cTopPriority) {
            m_cNextPriority = m_cTopPriority;
            m_cTopPriority = cPriority;
        } else if (cPriority != m_cTopPriority) {
            m_cNextPriority = cPriority;
        }
    }
    ++m_ucInterpCount;
    MarkWeightsDirty();
    if (m_ucInterpCount == 1) {
        m_ucSingleIdx = static_cast<std::uint8_t>(uiIndex);
        m_pkSingleInterp = pkInterpolator;
    } else {
        m_ucSingleIdx = INVALID_INDEX;
        m_pkSingleInterp = nullptr;
        m_fSingleTime = -FLT_MAX;
    }
    return static_cast<std::uint8_t>(uiIndex);
}

void NiBlendInterpolator::ComputePriorities() {
    m_cTopPriority = NO_PRIORITY;
    m_cNextPriority = NO_PRIORITY;
    for (const BlendInterpItem& kItem : m_kItems) {
        std::int8_t cPriority = kItem.m_cItemPriority;
        if (!kItem.m_spItemInterp || cPriority <= m_cNextPriority) {
            continue;
        }
        if (cPriority > m_cTopPriority) {
            m_cNextPriority = m_cTopPriority;
            m_cTopPriority = cPriority;
        } else if (cPriority < m_cTopPriority) {
            m_cNextPriority = cPriority;
        }
    }
}

NiInterpolatorPtr NiBlendInterpolator::RemoveItem(std::uint8_t ucIndex) {
    if (ucIndex >= m_ucArraySize || !m_kItems[ucIndex].m_spItemInterp) {
        return nullptr;
    }
    BlendInterpItem& kItem = m_kItems[ucIndex];
    NiInterpolatorPtr spRemoved = kItem.m_spItemInterp;
    std::int8_t cPriority = kItem.m_cItemPriority;
    kItem = BlendInterpItem();
    if (cPriority == m_cTopPriority || cPriority == m_cNextPriority) {
        ComputePriorities();
    }
    --m_ucInterpCount;
    if (m_ucInterpCount == 1) {
        std::uint8_t ucSingle = INVALID_INDEX;
        if (m_ucArraySize == 2) {
            ucSingle = ucIndex == 0 ? 1 : 0;
        } else {
            for (std::uint32_t i = m_ucArraySize; i-- > 0;) {
                if (m_kItems[i].m_spItemInterp) {
                    ucSingle = static_cast<std::uint8_t>(i);
                    break;
                }
            }
        }
        m_ucSingleIdx = ucSingle;
        m_pkSingleInterp = m_kItems[ucSingle].m_spItemInterp;
        m_fSingleTime = m_kItems[ucSingle].m_fItemTime;
    } else if (m_ucInterpCount == 0) {
        m_fSingleTime = -FLT_MAX;
        m_ucSingleIdx = INVALID_INDEX;
        m_pkSingleInterp = nullptr;
    }
    MarkWeightsDirty();
    return spRemoved;
}

std::uint8_t NiBlendInterpolator::GetTopWeightIndex() const {
    if (m_ucInterpCount == 1) {
        return m_ucSingleIdx;
    }
    std::uint8_t ucBest = INVALID_INDEX;
    float fBest = 0.0f;
    for (std::uint32_t i = 0; i < m_ucArraySize; ++i) {
        if (m_kItems[i].m_spItemInterp && m_kItems[i].m_fNormWeight > fBest) {
            fBest = m_kItems[i].m_fNormWeight;
            ucBest = static_cast<std::uint8_t>(i);
        }
    }
    return ucBest;
}

NiInterpolator* NiBlendInterpolator::GetInterpolator(std::uint8_t ucIndex) const {
    return ucIndex < m_ucArraySize ? m_kItems[ucIndex].m_spItemInterp.Get() : nullptr;
}

const NiBlendInterpolator::BlendInterpItem* NiBlendInterpolator::GetItem(std::uint8_t ucIndex) const {
    return ucIndex < m_ucArraySize ? &m_kItems[ucIndex] : nullptr;
}

float NiBlendInterpolator::GetNormalizedWeight(std::uint8_t ucIndex) const {
    return ucIndex < m_ucArraySize ? m_kItems[ucIndex].m_fNormWeight : 0.0f;
}

void NiBlendInterpolator::SetItemWeight(std::uint8_t ucIndex, float fWeight) {
    if (ucIndex >= m_ucArraySize || (m_ucInterpCount == 1 && ucIndex == m_ucSingleIdx) ||
        m_kItems[ucIndex].m_fItemWeight == fWeight) {
        return;
    }
    m_kItems[ucIndex].m_fItemWeight = fWeight;
    MarkWeightsDirty();
}

void NiBlendInterpolator::SetItemEaseFactor(std::uint8_t ucIndex, float fEaseFactor) {
    if (ucIndex >= m_ucArraySize || (m_ucInterpCount == 1 && ucIndex == m_ucSingleIdx) ||
        m_kItems[ucIndex].m_fEaseFactor == fEaseFactor) {
        return;
    }
    m_kItems[ucIndex].m_fEaseFactor = fEaseFactor;
    MarkWeightsDirty();
}

void NiBlendInterpolator::SetItemTime(std::uint8_t ucIndex, float fTime) {
    if (m_ucInterpCount == 1 && ucIndex == m_ucSingleIdx) {
        m_fSingleTime = fTime;
    } else if (ucIndex < m_ucArraySize) {
        m_kItems[ucIndex].m_fItemTime = fTime;
    }
}

void NiBlendInterpolator::NormalizeWeights() {
    if ((m_ucFlags & WEIGHTS_DIRTY_MASK) == 0) {
        return;
    }
    m_ucFlags &= static_cast<std::uint8_t>(~WEIGHTS_DIRTY_MASK);
    if (m_ucInterpCount == 1) {
        m_kItems[m_ucSingleIdx].m_fNormWeight = 1.0f;
        return;
    }
    if (m_ucInterpCount == 2) {
        NormalizeTwoWeights();
        return;
    }
    if (m_fTopWeightSum == -FLT_MAX) {
        m_fTopWeightSum = 0.0f;
        m_fNextWeightSum = 0.0f;
        m_fTopEaseMax = 0.0f;
        for (const BlendInterpItem& kItem : m_kItems) {
            if (!kItem.m_spItemInterp) {
                continue;
            }
            float fProduct = kItem.m_fItemWeight * kItem.m_fEaseFactor;
            if (kItem.m_cItemPriority == m_cTopPriority) {
                m_fTopWeightSum += fProduct;
                if (kItem.m_fEaseFactor > m_fTopEaseMax) {
                    m_fTopEaseMax = kItem.m_fEaseFactor;
                }
            } else if (kItem.m_cItemPriority == m_cNextPriority) {
                m_fNextWeightSum += fProduct;
            }
        }
    }
    float fEase = m_fTopEaseMax;
    float fRest = 1.0f - fEase;
    float fTotal = m_fTopWeightSum * fEase + fRest * m_fNextWeightSum;
    float fScale = fTotal > 0.0f ? 1.0f / fTotal : 0.0f;
    for (BlendInterpItem& kItem : m_kItems) {
        if (!kItem.m_spItemInterp) {
            continue;
        }
        if (kItem.m_cItemPriority == m_cTopPriority) {
            kItem.m_fNormWeight = kItem.m_fItemWeight * fEase * kItem.m_fEaseFactor * fScale;
        } else if (kItem.m_cItemPriority == m_cNextPriority) {
            kItem.m_fNormWeight = kItem.m_fItemWeight * fRest * kItem.m_fEaseFactor * fScale;
        } else {
            kItem.m_fNormWeight = 0.0f;
        }
    }
    if (m_fWeightThreshold > 0.0f) {
        float fSum = 0.0f;
        for (BlendInterpItem& kItem : m_kItems) {
            if (kItem.m_spItemInterp && kItem.m_fNormWeight != 0.0f) {
                if (kItem.m_fNormWeight < m_fWeightThreshold) {
                    kItem.m_fNormWeight = 0.0f;
                }
                fSum += kItem.m_fNormWeight;
            }
        }
        if (fSum != 1.0f) {
            float fRescale = fSum > 0.0f ? 1.0f / fSum : 0.0f;
            for (BlendInterpItem& kItem : m_kItems) {
                if (kItem.m_fNormWeight != 0.0f) {
                    kItem.m_fNormWeight *= fRescale;
                }
            }
        }
    }
    if (GetOnlyUseHighestWeight() && m_ucArraySize > 0) {
        std::uint32_t uiBest = 0;
        float fBest = -1.0f;
        for (std::uint32_t i = 0; i < m_ucArraySize; ++i) {
            if (m_kItems[i].m_fNormWeight > fBest) {
                fBest = m_kItems[i].m_fNormWeight;
                uiBest = i;
            }
            m_kItems[i].m_fNormWeight = 0.0f;
        }
        m_kItems[uiBest].m_fNormWeight = 1.0f;
    }
}

void NiBlendInterpolator::NormalizeTwoWeights() {
    BlendInterpItem* pkA = nullptr;
    BlendInterpItem* pkB = nullptr;
    for (BlendInterpItem& kItem : m_kItems) {
        if (kItem.m_spItemInterp) {
            (pkA ? pkB : pkA) = &kItem;
            if (pkB) {
                break;
            }
        }
    }
    if (!pkA || !pkB) {
        return;
    }
    float fA = pkA->m_fItemWeight * pkA->m_fEaseFactor;
    float fB = pkB->m_fItemWeight * pkB->m_fEaseFactor;
    if (fA == 0.0f && fB == 0.0f) {
        pkA->m_fNormWeight = 0.0f;
        pkB->m_fNormWeight = 0.0f;
        return;
    }
    auto Share = [&](float fShareA, float fShareB) {
        float fScale = 1.0f / (fShareA + fShareB);
        pkA->m_fNormWeight = fShareA * fScale;
        pkB->m_fNormWeight = fShareB * fScale;
    };
    if (pkA->m_cItemPriority > pkB->m_cItemPriority) {
        if (pkA->m_fEaseFactor == 1.0f) {
            pkA->m_fNormWeight = 1.0f;
            pkB->m_fNormWeight = 0.0f;
            return;
        }
        Share(pkA->m_fEaseFactor * fA, (1.0f - pkA->m_fEaseFactor) * fB);
    } else if (pkB->m_cItemPriority > pkA->m_cItemPriority) {
        if (pkB->m_fEaseFactor == 1.0f) {
            pkA->m_fNormWeight = 0.0f;
            pkB->m_fNormWeight = 1.0f;
            return;
        }
        Share((1.0f - pkB->m_fEaseFactor) * fA, pkB->m_fEaseFactor * fB);
    } else {
        Share(fA, fB);
    }
    if (GetOnlyUseHighestWeight()) {
        bool bSecond = pkB->m_fNormWeight > pkA->m_fNormWeight;
        pkA->m_fNormWeight = bSecond ? 0.0f : 1.0f;
        pkB->m_fNormWeight = bSecond ? 1.0f : 0.0f;
        return;
    }
    if (m_fWeightThreshold > 0.0f) {
        float fComputedB = pkB->m_fNormWeight;
        if (pkA->m_fNormWeight < m_fWeightThreshold) {
            pkA->m_fNormWeight = 0.0f;
            pkB->m_fNormWeight = 1.0f;
        }
        if (fComputedB < m_fWeightThreshold) {
            pkB->m_fNormWeight = 0.0f;
            pkA->m_fNormWeight = 1.0f;
        }
    }
}

void NiBlendInterpolator::Collapse() {
    if (m_ucInterpCount == 1) {
        m_pkSingleInterp->Collapse();
        return;
    }
    for (BlendInterpItem& kItem : m_kItems) {
        if (kItem.m_spItemInterp) {
            kItem.m_spItemInterp->Collapse();
        }
    }
}

void NiBlendInterpolator::GuaranteeTimeRange(float fStart, float fEnd) {
    if (m_ucInterpCount == 1) {
        m_pkSingleInterp->GuaranteeTimeRange(fStart, fEnd);
        return;
    }
    for (BlendInterpItem& kItem : m_kItems) {
        if (kItem.m_spItemInterp) {
            kItem.m_spItemInterp->GuaranteeTimeRange(fStart, fEnd);
        }
    }
}

// ---- streaming

bool NiBlendInterpolator::RegisterStreamables(NiStream& kStream) {
    if (!NiInterpolator::RegisterStreamables(kStream)) {
        return false;
    }
    if (!GetManagerControlled()) {
        for (BlendInterpItem& kItem : m_kItems) {
            if (kItem.m_spItemInterp) {
                kItem.m_spItemInterp->RegisterStreamables(kStream);
            }
        }
    }
    return true;
}

void NiBlendInterpolator::LoadBinary(NiStream& kStream) {
    using namespace ni_blend_interpolators;
    NiInterpolator::LoadBinary(kStream);
    std::uint32_t uiVersion = kStream.GetFileVersion();
    bool bOld = uiVersion < V_10_1_0_112;
    std::uint8_t ucArraySize = 0;
    if (!bOld) {
        NiStreamLoadBinary(kStream, m_ucFlags);
        m_ucFlags &= static_cast<std::uint8_t>(~WEIGHTS_DIRTY_MASK);
        NiStreamLoadBinary(kStream, ucArraySize);
        NiStreamLoadBinary(kStream, m_fWeightThreshold);
    } else if (uiVersion < V_10_1_0_110) {
        ucArraySize = LoadLowByteOfU16(kStream);
        std::uint16_t usDropped = 0;
        NiStreamLoadBinary(kStream, usDropped);
    } else {
        NiStreamLoadBinary(kStream, ucArraySize);
    }
    m_ucArraySize = ucArraySize;
    m_kItems.assign(ucArraySize, BlendInterpItem());
    if (!bOld && GetManagerControlled()) {
        return;
    }
    if (!bOld) {
        NiStreamLoadBinary(kStream, m_ucInterpCount);
        NiStreamLoadBinary(kStream, m_ucSingleIdx);
        NiStreamLoadBinary(kStream, m_cTopPriority);
        NiStreamLoadBinary(kStream, m_cNextPriority);
        NiStreamLoadBinary(kStream, m_fSingleTime);
        NiStreamLoadBinary(kStream, m_fTopWeightSum);
        NiStreamLoadBinary(kStream, m_fNextWeightSum);
        NiStreamLoadBinary(kStream, m_fTopEaseMax);
    }
    // Link, weight, normalised weight, priority, ease factor.
    std::uint64_t uiItemBytes = uiVersion < V_10_1_0_110 ? 20 : 17;
    if (!kStream.CheckBytesLeft(uiItemBytes * ucArraySize)) {
        m_kItems.clear();
        m_ucArraySize = 0;
        m_ucInterpCount = 0;
        m_ucSingleIdx = INVALID_INDEX;
        return;
    }
    for (BlendInterpItem& kItem : m_kItems) {
        kItem.m_spItemInterp = NiReadLinkOfKind<NiInterpolator>(kStream);
        if (NiIsKindOf(&NiBlendInterpolator::ms_RTTI, kItem.m_spItemInterp.Get())) {
            kStream.SetLoadFailed("blend interpolator item is a blend interpolator");
            kItem.m_spItemInterp = nullptr;
        }
        NiStreamLoadBinary(kStream, kItem.m_fItemWeight);
        NiStreamLoadBinary(kStream, kItem.m_fNormWeight);
        if (uiVersion < V_10_1_0_110) {
            kItem.m_cItemPriority = LoadOldPriority(kStream);
        } else {
            NiStreamLoadBinary(kStream, kItem.m_cItemPriority);
        }
        NiStreamLoadBinary(kStream, kItem.m_fEaseFactor);
    }
    if (bOld) {
        bool bManager = false;
        bool bHighest = false;
        NiStreamLoadBinary(kStream, bManager);
        NiStreamLoadBinary(kStream, m_fWeightThreshold);
        NiStreamLoadBinary(kStream, bHighest);
        m_ucFlags = 0;
        SetFlag(MANAGER_CONTROLLED_MASK, bManager);
        SetFlag(ONLY_HIGHEST_WEIGHT_MASK, bHighest);
        if (uiVersion < V_10_1_0_110) {
            m_ucInterpCount = LoadLowByteOfU16(kStream);
            m_ucSingleIdx = LoadLowByteOfU16(kStream);
        } else {
            NiStreamLoadBinary(kStream, m_ucInterpCount);
            NiStreamLoadBinary(kStream, m_ucSingleIdx);
        }
        if (uiVersion >= V_10_1_0_108) {
            NiReadLinkOfKind<NiInterpolator>(kStream);
            NiStreamLoadBinary(kStream, m_fSingleTime);
        }
        if (uiVersion < V_10_1_0_110) {
            m_cTopPriority = LoadOldPriority(kStream);
            m_cNextPriority = LoadOldPriority(kStream);
        } else {
            NiStreamLoadBinary(kStream, m_cTopPriority);
            NiStreamLoadBinary(kStream, m_cNextPriority);
        }
    } else {
        NiReadLinkOfKind<NiInterpolator>(kStream);
    }
    // The count, the single index and the single interpolator follow from the
    // items, whatever the file says of them.
    m_ucInterpCount = 0;
    std::uint8_t ucLast = INVALID_INDEX;
    for (std::uint32_t i = 0; i < m_ucArraySize; ++i) {
        if (m_kItems[i].m_spItemInterp) {
            ++m_ucInterpCount;
            ucLast = static_cast<std::uint8_t>(i);
        }
    }
    m_ucSingleIdx = m_ucInterpCount == 1 ? ucLast : INVALID_INDEX;
    m_pkSingleInterp = m_ucInterpCount == 1 ? m_kItems[ucLast].m_spItemInterp.Get() : nullptr;
}

void NiBlendInterpolator::SaveBinary(NiStream& kStream) {
    NiInterpolator::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_ucFlags);
    NiStreamSaveBinary(kStream, m_ucArraySize);
    NiStreamSaveBinary(kStream, m_fWeightThreshold);
    if (GetManagerControlled()) {
        return;
    }
    NiStreamSaveBinary(kStream, m_ucInterpCount);
    NiStreamSaveBinary(kStream, m_ucSingleIdx);
    NiStreamSaveBinary(kStream, m_cTopPriority);
    NiStreamSaveBinary(kStream, m_cNextPriority);
    NiStreamSaveBinary(kStream, m_fSingleTime);
    NiStreamSaveBinary(kStream, m_fTopWeightSum);
    NiStreamSaveBinary(kStream, m_fNextWeightSum);
    NiStreamSaveBinary(kStream, m_fTopEaseMax);
    for (const BlendInterpItem& kItem : m_kItems) {
        kStream.SaveLinkID(kItem.m_spItemInterp);
        NiStreamSaveBinary(kStream, kItem.m_fItemWeight);
        NiStreamSaveBinary(kStream, kItem.m_fNormWeight);
        NiStreamSaveBinary(kStream, kItem.m_cItemPriority);
        NiStreamSaveBinary(kStream, kItem.m_fEaseFactor);
    }
    kStream.SaveLinkID(m_pkSingleInterp);
}

bool NiBlendInterpolator::IsEqual(NiObject* pkObject) {
    if (!NiInterpolator::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiBlendInterpolator*>(pkObject);
    if (m_ucArraySize != pkOther->m_ucArraySize) {
        return false;
    }
    for (std::uint32_t i = 0; i < m_ucArraySize; ++i) {
        const BlendInterpItem& kA = m_kItems[i];
        const BlendInterpItem& kB = pkOther->m_kItems[i];
        if (kA.m_spItemInterp || kB.m_spItemInterp) {
            if (!kA.m_spItemInterp || !kB.m_spItemInterp || !kA.m_spItemInterp->IsEqual(kB.m_spItemInterp)) {
                return false;
            }
        }
        if (kA.m_fItemWeight != kB.m_fItemWeight || kA.m_fNormWeight != kB.m_fNormWeight ||
            kA.m_cItemPriority != kB.m_cItemPriority || kA.m_fEaseFactor != kB.m_fEaseFactor) {
            return false;
        }
    }
    // The dirty bit is a cache state that a reload clears.
    if ((m_ucFlags & ~WEIGHTS_DIRTY_MASK) != (pkOther->m_ucFlags & ~WEIGHTS_DIRTY_MASK) ||
        m_fWeightThreshold != pkOther->m_fWeightThreshold || m_ucInterpCount != pkOther->m_ucInterpCount ||
        m_ucSingleIdx != pkOther->m_ucSingleIdx) {
        return false;
    }
    if (m_pkSingleInterp || pkOther->m_pkSingleInterp) {
        if (!m_pkSingleInterp || !m_pkSingleInterp->IsEqual(pkOther->m_pkSingleInterp)) {
            return false;
        }
    }
    return m_fSingleTime == pkOther->m_fSingleTime && m_cTopPriority == pkOther->m_cTopPriority &&
           m_cNextPriority == pkOther->m_cNextPriority;
}

void NiBlendInterpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBlendInterpolator::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_ucArraySize", m_ucArraySize));
    pkStrings->Add(NiGetViewerStringUnsigned("ms_ucArrayGrowBy", ms_ucArrayGrowBy));
    pkStrings->Add(NiGetViewerStringBool("ManagerControlled", GetManagerControlled()));
    pkStrings->Add(NiGetViewerStringFloat("m_fWeightThreshold", m_fWeightThreshold));
    pkStrings->Add(NiGetViewerStringBool("m_bOnlyUseHighestWeight", GetOnlyUseHighestWeight()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_ucInterpCount", m_ucInterpCount));
    pkStrings->Add(NiGetViewerStringUnsigned("m_ucSingleIdx", m_ucSingleIdx));
}

void NiBlendInterpolator::CopyMembers(NiBlendInterpolator* pkDest, NiCloningProcess& kCloning) {
    NiInterpolator::CopyMembers(pkDest, kCloning);
    pkDest->m_ucFlags = m_ucFlags;
    pkDest->m_ucArraySize = m_ucArraySize;
    pkDest->m_kItems.assign(m_ucArraySize, BlendInterpItem());
    pkDest->m_fWeightThreshold = m_fWeightThreshold;
    if (GetManagerControlled()) {
        return;
    }
    for (std::uint32_t i = 0; i < m_ucArraySize; ++i) {
        const BlendInterpItem& kItem = m_kItems[i];
        BlendInterpItem& kDest = pkDest->m_kItems[i];
        if (kItem.m_spItemInterp) {
            kDest.m_spItemInterp =
                static_cast<NiInterpolator*>(kItem.m_spItemInterp->CreateSharedClone(kCloning));
        }
        kDest.m_fItemWeight = kItem.m_fItemWeight;
        kDest.m_fNormWeight = kItem.m_fNormWeight;
        kDest.m_cItemPriority = kItem.m_cItemPriority;
        kDest.m_fEaseFactor = kItem.m_fEaseFactor;
        kDest.m_fItemTime = kItem.m_fItemTime;
    }
    pkDest->m_ucInterpCount = m_ucInterpCount;
    pkDest->m_ucSingleIdx = m_ucSingleIdx;
    pkDest->m_fSingleTime = m_fSingleTime;
    pkDest->m_cTopPriority = m_cTopPriority;
    pkDest->m_cNextPriority = m_cNextPriority;
    // Normalised weights were copied; the sums are recomputed when needed.
}

void NiBlendInterpolator::ProcessClone(NiCloningProcess& kCloning) {
    NiInterpolator::ProcessClone(kCloning);
    for (BlendInterpItem& kItem : m_kItems) {
        if (kItem.m_spItemInterp) {
            kItem.m_spItemInterp->ProcessClone(kCloning);
        }
    }
    NiObject* pkClone = nullptr;
    if (!kCloning.m_pkCloneMap->GetAt(this, pkClone) || !pkClone) {
        return;
    }
    auto* pkBlendClone = static_cast<NiBlendInterpolator*>(pkClone);
    // The clone's single item is the clone of ours (its slot holds it).
    pkBlendClone->m_pkSingleInterp = nullptr;
    if (pkBlendClone->m_ucInterpCount == 1 && pkBlendClone->m_ucSingleIdx < pkBlendClone->m_ucArraySize) {
        pkBlendClone->m_pkSingleInterp = pkBlendClone->m_kItems[pkBlendClone->m_ucSingleIdx].m_spItemInterp;
    }
}

// ---- scalar blends (float, point, colour, bool)

namespace ni_blend_interpolators {

template <class T>
struct ScalarOps;

template <>
struct ScalarOps<float> {
    static float Zero() { return 0.0f; }
    static float Invalid() { return -FLT_MAX; }
};
template <>
struct ScalarOps<NiPoint3> {
    static NiPoint3 Zero() { return NiPoint3(0.0f, 0.0f, 0.0f); }
    static NiPoint3 Invalid() { return NiPoint3(-FLT_MAX, -FLT_MAX, -FLT_MAX); }
};
template <>
struct ScalarOps<NiColorA> {
    static NiColorA Zero() { return NiColorA(0.0f, 0.0f, 0.0f, 0.0f); }
    static NiColorA Invalid() { return NiColorA(-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX); }
};

inline void AddWeighted(float& fSum, float fWeight, float fValue) { fSum += fWeight * fValue; }
inline void AddWeighted(NiPoint3& kSum, float fWeight, const NiPoint3& kValue) {
    kSum.x += fWeight * kValue.x;
    kSum.y += fWeight * kValue.y;
    kSum.z += fWeight * kValue.z;
}
inline void AddWeighted(NiColorA& kSum, float fWeight, const NiColorA& kValue) {
    kSum.r += fWeight * kValue.r;
    kSum.g += fWeight * kValue.g;
    kSum.b += fWeight * kValue.b;
    kSum.a += fWeight * kValue.a;
}
inline void DivideBy(float& fSum, float fTotal) { fSum /= fTotal; }
inline void DivideBy(NiPoint3& kSum, float fTotal) {
    float fScale = 1.0f / fTotal;
    kSum.x *= fScale;
    kSum.y *= fScale;
    kSum.z *= fScale;
}
inline void DivideBy(NiColorA& kSum, float fTotal) {
    kSum.r /= fTotal;
    kSum.g /= fTotal;
    kSum.b /= fTotal;
    kSum.a /= fTotal;
}

}  // namespace ni_blend_interpolators

// Shared body of the float, point and colour Updates. bHasValue is updated
// for the kinds that keep it.
template <class T>
static bool NiBlendScalarUpdate(float fTime, NiObjectNET* pkTarget, T& kOut, T& kStored,
                                std::uint8_t ucInterpCount, NiInterpolator* pkSingle, float fSingleTime,
                                const std::vector<NiBlendInterpolator::BlendInterpItem>& kItems,
                                bool bManager) {
    using namespace ni_blend_interpolators;
    if (ucInterpCount == 1) {
        if (fSingleTime == -FLT_MAX) {
            return false;
        }
        if (pkSingle->Update(fSingleTime, pkTarget, kStored)) {
            kOut = kStored;
            return true;
        }
        kStored = ScalarOps<T>::Invalid();
        kOut = kStored;
        return false;
    }
    T kSum = ScalarOps<T>::Zero();
    float fTotal = 1.0f;
    bool bFound = false;
    for (const NiBlendInterpolator::BlendInterpItem& kItem : kItems) {
        float fWeight = kItem.m_fNormWeight;
        if (!kItem.m_spItemInterp || !(fWeight > 0.0f)) {
            continue;
        }
        float fItemTime = bManager ? kItem.m_fItemTime : fTime;
        T kValue = ScalarOps<T>::Zero();
        if (fItemTime == -FLT_MAX || !kItem.m_spItemInterp->Update(fItemTime, pkTarget, kValue)) {
            fTotal -= fWeight;
            continue;
        }
        AddWeighted(kSum, fWeight, kValue);
        bFound = true;
    }
    if constexpr (std::is_same_v<T, float>) {
        DivideBy(kSum, fTotal);
    } else if (bFound) {
        DivideBy(kSum, fTotal);
    }
    if (bFound) {
        kStored = kSum;
        kOut = kStored;
        return true;
    }
    kStored = ScalarOps<T>::Invalid();
    kOut = kStored;
    return false;
}

// ---- float

NiImplementRTTI(NiBlendFloatInterpolator, NiBlendInterpolator);
NiImplementCreateObject(NiBlendFloatInterpolator);

bool NiBlendFloatInterpolator::Update(float fTime, NiObjectNET* pkTarget, float& fValue) {
    bool bResult = false;
    if (m_ucInterpCount == 1) {
        bResult = NiBlendScalarUpdate(fTime, pkTarget, fValue, m_fFloatValue, 1, m_pkSingleInterp,
                                      SingleTime(fTime), m_kItems, GetManagerControlled());
    } else if (m_ucInterpCount > 1) {
        NormalizeWeights();
        bResult = NiBlendScalarUpdate(fTime, pkTarget, fValue, m_fFloatValue, m_ucInterpCount, nullptr, 0.0f,
                                      m_kItems, GetManagerControlled());
    }
    m_fLastTime = fTime;
    return bResult;
}

NiObject* NiBlendFloatInterpolator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiBlendFloatInterpolator;
    CopyMembers(pkClone, kCloning);
    pkClone->m_fFloatValue = m_fFloatValue;
    return pkClone;
}

void NiBlendFloatInterpolator::LoadBinary(NiStream& kStream) {
    NiBlendInterpolator::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fFloatValue);
}

void NiBlendFloatInterpolator::SaveBinary(NiStream& kStream) {
    NiBlendInterpolator::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fFloatValue);
}

bool NiBlendFloatInterpolator::IsEqual(NiObject* pkObject) {
    return NiBlendInterpolator::IsEqual(pkObject) &&
           m_fFloatValue == static_cast<NiBlendFloatInterpolator*>(pkObject)->m_fFloatValue;
}

void NiBlendFloatInterpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiBlendInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBlendFloatInterpolator::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringFloat("m_fFloatValue", m_fFloatValue));
}

// ---- point

NiImplementRTTI(NiBlendPoint3Interpolator, NiBlendInterpolator);
NiImplementCreateObject(NiBlendPoint3Interpolator);

bool NiBlendPoint3Interpolator::Update(float fTime, NiObjectNET* pkTarget, NiPoint3& kValue) {
    bool bResult = false;
    if (m_ucInterpCount == 1) {
        bResult = NiBlendScalarUpdate(fTime, pkTarget, kValue, m_kPoint3Value, 1, m_pkSingleInterp,
                                      SingleTime(fTime), m_kItems, GetManagerControlled());
        m_bHasValue = bResult;
    } else if (m_ucInterpCount > 1) {
        NormalizeWeights();
        bResult = NiBlendScalarUpdate(fTime, pkTarget, kValue, m_kPoint3Value, m_ucInterpCount, nullptr, 0.0f,
                                      m_kItems, GetManagerControlled());
        m_bHasValue = bResult;
    }
    m_fLastTime = fTime;
    return bResult;
}

NiObject* NiBlendPoint3Interpolator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiBlendPoint3Interpolator;
    CopyMembers(pkClone, kCloning);
    pkClone->m_kPoint3Value = m_kPoint3Value;
    pkClone->m_bHasValue = m_bHasValue;
    return pkClone;
}

void NiBlendPoint3Interpolator::LoadBinary(NiStream& kStream) {
    NiBlendInterpolator::LoadBinary(kStream);
    m_kPoint3Value.LoadBinary(kStream);
    m_bHasValue = !(m_kPoint3Value == ni_blend_interpolators::ScalarOps<NiPoint3>::Invalid());
}

void NiBlendPoint3Interpolator::SaveBinary(NiStream& kStream) {
    NiBlendInterpolator::SaveBinary(kStream);
    m_kPoint3Value.SaveBinary(kStream);
}

bool NiBlendPoint3Interpolator::IsEqual(NiObject* pkObject) {
    return NiBlendInterpolator::IsEqual(pkObject) &&
           m_kPoint3Value == static_cast<NiBlendPoint3Interpolator*>(pkObject)->m_kPoint3Value;
}

void NiBlendPoint3Interpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiBlendInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBlendPoint3Interpolator::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerString("m_kPoint3Value", m_kPoint3Value));
}

// ---- colour

NiImplementRTTI(NiBlendColorInterpolator, NiBlendInterpolator);
NiImplementCreateObject(NiBlendColorInterpolator);

bool NiBlendColorInterpolator::Update(float fTime, NiObjectNET* pkTarget, NiColorA& kValue) {
    bool bResult = false;
    if (m_ucInterpCount == 1) {
        bResult = NiBlendScalarUpdate(fTime, pkTarget, kValue, m_kColorValue, 1, m_pkSingleInterp,
                                      SingleTime(fTime), m_kItems, GetManagerControlled());
        m_bHasValue = bResult;
    } else if (m_ucInterpCount > 1) {
        NormalizeWeights();
        bResult = NiBlendScalarUpdate(fTime, pkTarget, kValue, m_kColorValue, m_ucInterpCount, nullptr, 0.0f,
                                      m_kItems, GetManagerControlled());
        m_bHasValue = bResult;
    }
    m_fLastTime = fTime;
    return bResult;
}

NiObject* NiBlendColorInterpolator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiBlendColorInterpolator;
    CopyMembers(pkClone, kCloning);
    pkClone->m_kColorValue = m_kColorValue;
    pkClone->m_bHasValue = m_bHasValue;
    return pkClone;
}

void NiBlendColorInterpolator::LoadBinary(NiStream& kStream) {
    NiBlendInterpolator::LoadBinary(kStream);
    m_kColorValue.LoadBinary(kStream);
    m_bHasValue = !(m_kColorValue == ni_blend_interpolators::ScalarOps<NiColorA>::Invalid());
}

void NiBlendColorInterpolator::SaveBinary(NiStream& kStream) {
    NiBlendInterpolator::SaveBinary(kStream);
    m_kColorValue.SaveBinary(kStream);
}

bool NiBlendColorInterpolator::IsEqual(NiObject* pkObject) {
    return NiBlendInterpolator::IsEqual(pkObject) &&
           m_kColorValue == static_cast<NiBlendColorInterpolator*>(pkObject)->m_kColorValue;
}

void NiBlendColorInterpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiBlendInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBlendColorInterpolator::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerString("m_kColorValue", m_kColorValue));
}

// ---- bool

NiImplementRTTI(NiBlendBoolInterpolator, NiBlendInterpolator);
NiImplementCreateObject(NiBlendBoolInterpolator);

bool NiBlendBoolInterpolator::Update(float fTime, NiObjectNET* pkTarget, bool& bValue) {
    bool bResult = false;
    if (m_ucInterpCount == 1) {
        float fSingleTime = SingleTime(fTime);
        if (fSingleTime != -FLT_MAX) {
            if (m_pkSingleInterp->Update(fSingleTime, pkTarget, bValue)) {
                m_bBoolValue = bValue ? 1 : 0;
                bResult = true;
            } else {
                bValue = false;
                m_bBoolValue = 2;
            }
        }
    } else if (m_ucInterpCount > 1) {
        NormalizeWeights();
        float fSum = 0.0f;
        float fTotal = 1.0f;
        bool bFound = false;
        for (const BlendInterpItem& kItem : m_kItems) {
            float fWeight = kItem.m_fNormWeight;
            if (!kItem.m_spItemInterp || !(fWeight > 0.0f)) {
                continue;
            }
            float fItemTime = ItemTime(kItem, fTime);
            bool bItem = false;
            if (fItemTime == -FLT_MAX || !kItem.m_spItemInterp->Update(fItemTime, pkTarget, bItem)) {
                fTotal -= fWeight;
                continue;
            }
            fSum += bItem ? fWeight : 0.0f;
            bFound = true;
        }
        if (bFound) {
            bool bTrue = fSum / fTotal >= 0.5f;
            m_bBoolValue = bTrue ? 1 : 0;
            bValue = bTrue;
            bResult = true;
        } else {
            m_bBoolValue = 2;
            bValue = false;
        }
    }
    m_fLastTime = fTime;
    return bResult;
}

NiObject* NiBlendBoolInterpolator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiBlendBoolInterpolator;
    CopyMembers(pkClone, kCloning);
    pkClone->m_bBoolValue = m_bBoolValue;
    return pkClone;
}

void NiBlendBoolInterpolator::LoadBinary(NiStream& kStream) {
    NiBlendInterpolator::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_bBoolValue);
}

void NiBlendBoolInterpolator::SaveBinary(NiStream& kStream) {
    NiBlendInterpolator::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_bBoolValue);
}

bool NiBlendBoolInterpolator::IsEqual(NiObject* pkObject) {
    return NiBlendInterpolator::IsEqual(pkObject) &&
           m_bBoolValue == static_cast<NiBlendBoolInterpolator*>(pkObject)->m_bBoolValue;
}

void NiBlendBoolInterpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiBlendInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBlendBoolInterpolator::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_bBoolValue", m_bBoolValue));
}

// ---- quaternion

NiImplementRTTI(NiBlendQuaternionInterpolator, NiBlendInterpolator);
NiImplementCreateObject(NiBlendQuaternionInterpolator);

bool NiBlendQuaternionInterpolator::Update(float fTime, NiObjectNET* pkTarget, NiQuaternion& kValue) {
    const NiQuaternion kInvalid(-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX);
    bool bResult = false;
    if (m_ucInterpCount == 1) {
        float fSingleTime = SingleTime(fTime);
        if (fSingleTime != -FLT_MAX && m_pkSingleInterp->Update(fSingleTime, pkTarget, m_kQuaternionValue)) {
            kValue = m_kQuaternionValue;
            bResult = true;
        } else {
            m_kQuaternionValue = kInvalid;
            kValue = kInvalid;
        }
    } else if (m_ucInterpCount > 1) {
        NormalizeWeights();
        NiQuaternion kSum(0.0f, 0.0f, 0.0f, 0.0f);
        float fTotal = 0.0f;
        bool bFound = false;
        for (const BlendInterpItem& kItem : m_kItems) {
            float fWeight = kItem.m_fNormWeight;
            if (!kItem.m_spItemInterp || !(fWeight > 0.0f)) {
                continue;
            }
            float fItemTime = ItemTime(kItem, fTime);
            NiQuaternion kItemValue;
            if (fItemTime == -FLT_MAX || !kItem.m_spItemInterp->Update(fItemTime, pkTarget, kItemValue)) {
                continue;
            }
            if (fTotal > 0.0f && NiQuaternion::Dot(kSum, kItemValue) < 0.0f) {
                kItemValue = -kItemValue;
            }
            kSum = kSum * fTotal + kItemValue * fWeight;
            kSum.Normalize();
            fTotal += fWeight;
            bFound = true;
        }
        m_kQuaternionValue = bFound ? kSum : kInvalid;
        kValue = m_kQuaternionValue;
        bResult = bFound;
    }
    m_fLastTime = fTime;
    return bResult;
}

NiObject* NiBlendQuaternionInterpolator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiBlendQuaternionInterpolator;
    CopyMembers(pkClone, kCloning);
    pkClone->m_kQuaternionValue = m_kQuaternionValue;
    return pkClone;
}

void NiBlendQuaternionInterpolator::LoadBinary(NiStream& kStream) {
    NiBlendInterpolator::LoadBinary(kStream);
    m_kQuaternionValue.LoadBinary(kStream);
}

void NiBlendQuaternionInterpolator::SaveBinary(NiStream& kStream) {
    NiBlendInterpolator::SaveBinary(kStream);
    m_kQuaternionValue.SaveBinary(kStream);
}

bool NiBlendQuaternionInterpolator::IsEqual(NiObject* pkObject) {
    return NiBlendInterpolator::IsEqual(pkObject) &&
           m_kQuaternionValue == static_cast<NiBlendQuaternionInterpolator*>(pkObject)->m_kQuaternionValue;
}

void NiBlendQuaternionInterpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiBlendInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBlendQuaternionInterpolator::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringColorA("m_kQuaternionValue", m_kQuaternionValue.m_fW,
                                           m_kQuaternionValue.m_fX, m_kQuaternionValue.m_fY,
                                           m_kQuaternionValue.m_fZ));
}

// ---- transform

NiImplementRTTI(NiBlendTransformInterpolator, NiBlendInterpolator);
NiImplementCreateObject(NiBlendTransformInterpolator);

bool NiBlendTransformInterpolator::Update(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue) {
    bool bResult = false;
    if (m_ucInterpCount == 1) {
        float fSingleTime = SingleTime(fTime);
        if (fSingleTime != -FLT_MAX && m_pkSingleInterp->Update(fSingleTime, pkTarget, kValue)) {
            bResult = true;
        } else {
            kValue.SetTranslateValid(false);
            kValue.SetRotateValid(false);
            kValue.SetScaleValid(false);
        }
    } else if (m_ucInterpCount > 1) {
        NormalizeWeights();
        NiPoint3 kT(0.0f, 0.0f, 0.0f);
        NiQuaternion kR(0.0f, 0.0f, 0.0f, 0.0f);
        float fS = 0.0f;
        float fTotalT = 1.0f;
        float fTotalS = 1.0f;
        bool bTrans = false;
        bool bRot = false;
        bool bScale = false;
        bool bFirstRot = true;
        for (const BlendInterpItem& kItem : m_kItems) {
            float fWeight = kItem.m_fNormWeight;
            float fItemTime = ItemTime(kItem, fTime);
            NiQuatTransform kItemValue;
            if (!kItem.m_spItemInterp || fWeight <= 0.01f || kItem.m_fItemTime < 0.0f ||
                fItemTime == -FLT_MAX || !kItem.m_spItemInterp->Update(fItemTime, pkTarget, kItemValue)) {
                fTotalT -= fWeight;
                fTotalS -= fWeight;
                continue;
            }
            if (kItemValue.IsTranslateValid()) {
                const NiPoint3& kTrans = kItemValue.GetTranslate();
                kT.x += fWeight * kTrans.x;
                kT.y += fWeight * kTrans.y;
                kT.z += fWeight * kTrans.z;
                bTrans = true;
            } else {
                fTotalT -= fWeight;
            }
            if (kItemValue.IsRotateValid()) {
                NiQuaternion kRot = kItemValue.GetRotate();
                if (bFirstRot) {
                    bFirstRot = false;
                } else if (NiQuaternion::Dot(kR, kRot) < 0.0f) {
                    kRot = -kRot;
                }
                kR = kR + kRot * fWeight;
                bRot = true;
            }
            if (kItemValue.IsScaleValid()) {
                fS += fWeight * kItemValue.GetScale();
                bScale = true;
            } else {
                fTotalS -= fWeight;
            }
        }
        kValue.SetTranslateValid(false);
        kValue.SetRotateValid(false);
        kValue.SetScaleValid(false);
        if (bTrans && fTotalT > 0.01f) {
            float fInv = 1.0f / fTotalT;
            kValue.SetTranslate(NiPoint3(kT.x * fInv, kT.y * fInv, kT.z * fInv));
        }
        if (bRot) {
            kR.Normalize();
            kValue.SetRotate(kR);
        }
        if (bScale && fTotalS > 0.01f) {
            kValue.SetScale(fS / fTotalS);
        }
        bResult = !kValue.IsTransformInvalid();
    }
    m_fLastTime = fTime;
    return bResult;
}

NiObject* NiBlendTransformInterpolator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiBlendTransformInterpolator;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiBlendTransformInterpolator::LoadBinary(NiStream& kStream) {
    NiBlendInterpolator::LoadBinary(kStream);
    if (kStream.GetFileVersion() < ni_blend_interpolators::V_10_1_0_110) {
        NiQuatTransform kDropped;
        kDropped.LoadBinary(kStream);
    }
}

void NiBlendTransformInterpolator::SaveBinary(NiStream& kStream) { NiBlendInterpolator::SaveBinary(kStream); }

void NiBlendTransformInterpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiBlendInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBlendTransformInterpolator::ms_RTTI.GetName()));
}
