#include "engine/main/range_lod_data.h"

#include "engine/main/camera.h"
#include "engine/main/engine_arrays.h"
#include "engine/main/lod_node.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <cmath>

NiImplementRTTI(NiRangeLODData, NiLODData);
NiImplementCreateObject(NiRangeLODData);

NiRangeLODData::~NiRangeLODData() { NiFree(m_pkRanges); }

void NiRangeLODData::SetRangeCount(std::uint32_t uiCount) {
    ni_engine_arrays::ResizeArray(m_pkRanges, m_uiNumRanges, uiCount);
}

void NiRangeLODData::SetRange(std::uint32_t uiIndex, float fNear, float fFar) {
    if (uiIndex < m_uiNumRanges) {
        m_pkRanges[uiIndex].m_fNear = fNear;
        m_pkRanges[uiIndex].m_fFar = fFar;
    }
}

std::int32_t NiRangeLODData::GetLODLevelAt(float fAdjustedDistance, float fLODAdjust) const {
    if (m_uiNumRanges == 0) {
        return -1;
    }
    for (std::uint32_t i = 0; i < m_uiNumRanges; ++i) {
        if (m_pkRanges[i].m_fScaledNear <= fAdjustedDistance &&
            fAdjustedDistance < m_pkRanges[i].m_fScaledFar) {
            return static_cast<std::int32_t>(i);
        }
    }
    std::uint32_t uiFarthest = 0;
    for (std::uint32_t i = 1; i < m_uiNumRanges; ++i) {
        if (m_pkRanges[i].m_fScaledNear >= m_pkRanges[uiFarthest].m_fScaledNear) {
            uiFarthest = i;
        }
    }
    if (m_pkRanges[uiFarthest].m_fScaledFar > fAdjustedDistance / fLODAdjust) {
        return static_cast<std::int32_t>(uiFarthest);
    }
    return -1;
}

std::int32_t NiRangeLODData::GetLODLevel(const NiAVObject* pkCamera, NiLODNode* pkNode) {
    const NiCamera* pkCam = AsCamera(pkCamera);
    if (!pkCam || !pkNode) {
        return -1;
    }
    NiPoint3 kOffset = pkNode->GetWorldBound().GetCenter() - pkCam->GetWorldTranslate();
    float fDistance = std::fabs(kOffset.Dot(pkCam->GetWorldDirection())) * pkCam->GetLODAdjust();
    return GetLODLevelAt(fDistance, pkCam->GetLODAdjust());
}

void NiRangeLODData::UpdateWorldData(NiLODNode* pkNode) {
    float fScale = pkNode ? pkNode->GetWorldScale() : 1.0f;
    for (std::uint32_t i = 0; i < m_uiNumRanges; ++i) {
        m_pkRanges[i].m_fScaledNear = m_pkRanges[i].m_fNear * fScale;
        m_pkRanges[i].m_fScaledFar = m_pkRanges[i].m_fFar * fScale;
    }
}

NiRangeLODData* NiRangeLODData::MakeCopy() const {
    auto* pkCopy = new NiRangeLODData;
    pkCopy->m_pkRanges = ni_engine_arrays::CopyArray(m_pkRanges, m_uiNumRanges);
    pkCopy->m_uiNumRanges = pkCopy->m_pkRanges ? m_uiNumRanges : 0;
    return pkCopy;
}

NiLODData* NiRangeLODData::Duplicate() { return MakeCopy(); }

NiObject* NiRangeLODData::CreateClone(NiCloningProcess&) { return MakeCopy(); }

std::int32_t NiRangeLODData::GetLODIndex(std::int32_t iLevel) {
    if (m_uiNumRanges == 0) {
        return -1;
    }
    std::int32_t iLast = static_cast<std::int32_t>(m_uiNumRanges) - 1;
    std::int32_t iSteps = iLevel < 0 ? 0 : (iLevel > iLast ? iLast : iLevel);
    // Step k picks the smallest near value above the one of step k-1 (the
    // last range among equal values).
    std::int32_t iPick = -1;
    for (std::int32_t iStep = 0; iStep <= iSteps; ++iStep) {
        std::int32_t iBest = -1;
        for (std::uint32_t i = 0; i < m_uiNumRanges; ++i) {
            float fNear = m_pkRanges[i].m_fNear;
            if (iPick >= 0 && !(fNear > m_pkRanges[iPick].m_fNear)) {
                continue;
            }
            if (iBest < 0 || fNear <= m_pkRanges[iBest].m_fNear) {
                iBest = static_cast<std::int32_t>(i);
            }
        }
        if (iBest < 0) {
            break;  // fewer distinct near values than steps
        }
        iPick = iBest;
    }
    return iPick;
}

void NiRangeLODData::LoadBinary(NiStream& kStream) {
    NiLODData::LoadBinary(kStream);
    NiPoint3 kCenter;
    kCenter.LoadBinary(kStream);  // kept by older files only, not used
    std::uint32_t uiCount = 0;
    NiStreamLoadBinary(kStream, uiCount);
    if (uiCount == 0 || !kStream.CheckBytesLeft(static_cast<std::uint64_t>(uiCount) * 8u)) {
        SetRangeCount(0);
        return;
    }
    SetRangeCount(uiCount);
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        NiStreamLoadBinary(kStream, m_pkRanges[i].m_fNear);
        NiStreamLoadBinary(kStream, m_pkRanges[i].m_fFar);
    }
}

void NiRangeLODData::SaveBinary(NiStream& kStream) {
    NiLODData::SaveBinary(kStream);
    NiPoint3(0.0f, 0.0f, 0.0f).SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_uiNumRanges);
    for (std::uint32_t i = 0; i < m_uiNumRanges; ++i) {
        NiStreamSaveBinary(kStream, m_pkRanges[i].m_fNear);
        NiStreamSaveBinary(kStream, m_pkRanges[i].m_fFar);
    }
}

bool NiRangeLODData::IsEqual(NiObject* pkObject) {
    if (!NiIsExactKindOf(GetRTTI(), pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiRangeLODData*>(pkObject);
    if (m_uiNumRanges != pkOther->m_uiNumRanges) {
        return false;
    }
    for (std::uint32_t i = 0; i < m_uiNumRanges; ++i) {
        if (m_pkRanges[i].m_fNear != pkOther->m_pkRanges[i].m_fNear ||
            m_pkRanges[i].m_fFar != pkOther->m_pkRanges[i].m_fFar) {
            return false;
        }
    }
    return true;
}

void NiRangeLODData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    pkStrings->Add(NiGetViewerStringHeader(NiRangeLODData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringPoint("m_kCenter", 0.0f, 0.0f, 0.0f));
    pkStrings->Add(NiGetViewerStringPoint("m_kWorldCenter", 0.0f, 0.0f, 0.0f));
    for (std::uint32_t i = 0; i < m_uiNumRanges; ++i) {
        pkStrings->Add(NiAllocFormat("range[%u] = %g   %g", i, static_cast<double>(m_pkRanges[i].m_fNear),
                                     static_cast<double>(m_pkRanges[i].m_fFar)));
    }
}
