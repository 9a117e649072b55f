#include "engine/main/screen_lod_data.h"

#include "engine/main/camera.h"
#include "engine/main/engine_arrays.h"
#include "engine/main/lod_node.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

NiImplementRTTI(NiScreenLODData, NiLODData);
NiImplementCreateObject(NiScreenLODData);

NiScreenLODData::~NiScreenLODData() { NiFree(m_pfProportions); }

void NiScreenLODData::SetProportionCount(std::uint32_t uiCount) {
    ni_engine_arrays::ResizeArray(m_pfProportions, m_uiNumProportions, uiCount);
}

std::int32_t NiScreenLODData::GetLODLevelForProportion(float fProportion) const {
    for (std::uint32_t i = 0; i < m_uiNumProportions; ++i) {
        if (m_pfProportions[i] <= fProportion) {
            return static_cast<std::int32_t>(i);
        }
    }
    return static_cast<std::int32_t>(m_uiNumProportions);
}

std::int32_t NiScreenLODData::GetLODLevel(const NiAVObject* pkCamera, NiLODNode*) {
    const NiCamera* pkCam = AsCamera(pkCamera);
    if (!pkCam) {
        return 0;
    }
    float fRadius = m_kWorldBound.GetRadius();
    float fDistance = (m_kWorldBound.GetCenter() - pkCam->GetWorldTranslate()).Length();
    if (fRadius > fDistance || fDistance <= 0.000001f) {
        return 0;  // the camera is inside the bound
    }
    const NiFrustum& kFrustum = pkCam->GetViewFrustum();
    float fWidth = 2.0f / (kFrustum.m_fRight - kFrustum.m_fLeft);
    float fHeight = 2.0f / (kFrustum.m_fTop - kFrustum.m_fBottom);
    float fScreen = fWidth > fHeight ? fWidth : fHeight;
    float fSize = kFrustum.m_bOrtho ? fRadius : fRadius / fDistance;
    return GetLODLevelForProportion(pkCam->GetLODAdjust() * fScreen * fSize);
}

void NiScreenLODData::UpdateWorldData(NiLODNode* pkNode) {
    if (!pkNode) {
        return;
    }
    if (m_kBound.GetRadius() != 0.0f) {
        m_kWorldBound.Update(m_kBound, pkNode->GetWorldTransform());
        return;
    }
    // No bound yet: take the children's world bounds and keep their
    // model-space form, so later updates only move it.
    // Children with an empty bound add nothing, and neither does the stale
    // centre: the first non-empty child bound is taken as it is.
    pkNode->UpdateStaleChildren();
    m_kWorldBound.SetRadius(0.0f);
    for (std::uint16_t i = 0; i < pkNode->GetArrayCount(); ++i) {
        const NiAVObject* pkChild = pkNode->GetAt(i);
        if (!pkChild || pkChild->GetWorldBound().GetRadius() == 0.0f) {
            continue;
        }
        if (m_kWorldBound.GetRadius() == 0.0f) {
            m_kWorldBound = pkChild->GetWorldBound();
        } else {
            m_kWorldBound.Merge(pkChild->GetWorldBound());
        }
    }
    m_kBound.Update(m_kWorldBound, pkNode->GetWorldTransform().Invert());
}

NiScreenLODData* NiScreenLODData::MakeCopy() const {
    auto* pkCopy = new NiScreenLODData;
    pkCopy->m_kBound = m_kBound;
    pkCopy->m_pfProportions = ni_engine_arrays::CopyArray(m_pfProportions, m_uiNumProportions);
    pkCopy->m_uiNumProportions = pkCopy->m_pfProportions ? m_uiNumProportions : 0;
    return pkCopy;
}

NiLODData* NiScreenLODData::Duplicate() { return MakeCopy(); }

NiObject* NiScreenLODData::CreateClone(NiCloningProcess&) { return MakeCopy(); }

std::int32_t NiScreenLODData::GetLODIndex(std::int32_t iLevel) {
    if (iLevel < 0) {
        return 0;
    }
    auto iCount = static_cast<std::int64_t>(m_uiNumProportions);
    return static_cast<std::int32_t>(iLevel < iCount ? iLevel : iCount);
}

void NiScreenLODData::LoadBinary(NiStream& kStream) {
    NiLODData::LoadBinary(kStream);
    m_kBound.LoadBinary(kStream);
    m_kWorldBound.LoadBinary(kStream);
    std::uint32_t uiCount = 0;
    NiStreamLoadBinary(kStream, uiCount);
    if (uiCount == 0 || !kStream.CheckBytesLeft(static_cast<std::uint64_t>(uiCount) * sizeof(float))) {
        SetProportionCount(0);
        return;
    }
    SetProportionCount(uiCount);
    NiStreamLoadBinary(kStream, m_pfProportions, uiCount);
}

void NiScreenLODData::SaveBinary(NiStream& kStream) {
    NiLODData::SaveBinary(kStream);
    m_kBound.SaveBinary(kStream);
    m_kWorldBound.SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_uiNumProportions);
    if (m_uiNumProportions > 0) {
        NiStreamSaveBinary(kStream, static_cast<const float*>(m_pfProportions), m_uiNumProportions);
    }
}

bool NiScreenLODData::IsEqual(NiObject* pkObject) {
    if (!NiIsExactKindOf(GetRTTI(), pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiScreenLODData*>(pkObject);
    if (m_kBound != pkOther->m_kBound || m_kWorldBound != pkOther->m_kWorldBound ||
        m_uiNumProportions != pkOther->m_uiNumProportions) {
        return false;
    }
    for (std::uint32_t i = 0; i < m_uiNumProportions; ++i) {
        if (m_pfProportions[i] != pkOther->m_pfProportions[i]) {
            return false;
        }
    }
    return true;
}

void NiScreenLODData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    pkStrings->Add(NiGetViewerStringHeader(NiScreenLODData::ms_RTTI.GetName()));
    pkStrings->Add(m_kBound.GetViewerString("Bound"));
    pkStrings->Add(m_kWorldBound.GetViewerString("World Bound"));
    for (std::uint32_t i = 0; i < m_uiNumProportions; ++i) {
        pkStrings->Add(NiAllocFormat("Proportion[%u] = %g", i, static_cast<double>(m_pfProportions[i])));
    }
}
