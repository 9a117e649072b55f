#include "engine/animation/geom_morpher.h"

#include "engine/main/cloning_process.h"
#include "engine/main/geometry.h"
#include "engine/main/geometry_data.h"
#include "engine/main/ni_bound.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

NiImplementRTTI(NiMorphData, NiObject);
NiImplementCreateObject(NiMorphData);
NiImplementRTTI(NiGeomMorpherController, NiInterpController);
NiImplementCreateObject(NiGeomMorpherController);

namespace ni_geom_morpher {

constexpr std::uint32_t V_10_1_0_104 = NiStream::GetVersion(10, 1, 0, 104);
constexpr std::uint32_t V_20_1_0_3 = NiStream::GetVersion(20, 1, 0, 3);

// Keys of one target of a file before 10.1.0.104: a float interpolator
// over them (null without keys); false when the keys cannot be read.
bool LoadLegacyTargetKeys(NiStream& kStream, NiInterpolatorPtr& spInterp) {
    std::uint32_t uiNumKeys = 0;
    std::uint32_t uiType = 0;
    NiStreamLoadBinary(kStream, uiNumKeys);
    NiStreamLoadBinary(kStream, uiType);
    if (kStream.HasLoadFailed()) {
        return false;
    }
    if (uiNumKeys == 0) {
        return true;
    }
    if (!NiKeyOperations::HasRecord(NiAnimationKey::FLOATKEY, uiType)) {
        kStream.SetLoadFailed("morph target keys of type %u, which has no record", uiType);
        return false;
    }
    auto eType = static_cast<NiAnimationKey::KeyType>(uiType);
    NiAnimationKey* pkKeys = NiKeyOperations::LoadKeys(NiAnimationKey::FLOATKEY, eType)(kStream, uiNumKeys);
    if (!pkKeys) {
        if (!kStream.HasLoadFailed()) {
            kStream.SetLoadFailed("%u morph target keys could not be read", uiNumKeys);
        }
        return false;
    }
    if (auto pfnFill = NiKeyOperations::ComputeDerived(NiAnimationKey::FLOATKEY, eType)) {
        pfnFill(pkKeys, uiNumKeys, NiKeyOperations::KeySize(NiAnimationKey::FLOATKEY, eType));
    }
    NiRefPtr<NiFloatInterpolator> spFloat = new NiFloatInterpolator;
    spFloat->ReplaceKeys(static_cast<NiFloatKey*>(pkKeys), uiNumKeys, eType);
    spFloat->Collapse();
    spInterp = spFloat.Get();
    return true;
}

}  // namespace ni_geom_morpher

// ---- NiMorphData

void NiMorphData::SetTargets(std::uint32_t uiNumTargets, std::uint32_t uiNumVertsPerTarget) {
    m_uiNumVertsPerTarget = uiNumVertsPerTarget;
    m_kTargets.clear();
    m_kTargets.resize(uiNumTargets);
    for (MorphTarget& kTarget : m_kTargets) {
        kTarget.m_kVerts.assign(uiNumVertsPerTarget, NiPoint3(0.0f, 0.0f, 0.0f));
    }
}

NiMorphData::MorphTarget* NiMorphData::GetTarget(std::uint32_t uiIndex) {
    return uiIndex < m_kTargets.size() ? &m_kTargets[uiIndex] : nullptr;
}

const NiMorphData::MorphTarget* NiMorphData::GetTarget(std::uint32_t uiIndex) const {
    return uiIndex < m_kTargets.size() ? &m_kTargets[uiIndex] : nullptr;
}

void NiMorphData::SetTargetVerts(std::uint32_t uiIndex, const NiPoint3* pkVerts) {
    if (MorphTarget* pkTarget = GetTarget(uiIndex)) {
        pkTarget->m_kVerts.assign(pkVerts, pkVerts + m_uiNumVertsPerTarget);
    }
}

void NiMorphData::SetTargetName(std::uint32_t uiIndex, const NiSharedString& kName) {
    if (MorphTarget* pkTarget = GetTarget(uiIndex)) {
        pkTarget->m_kName = kName;
    }
}

void NiMorphData::LoadBinary(NiStream& kStream) {
    using namespace ni_geom_morpher;
    NiObject::LoadBinary(kStream);
    std::uint32_t uiNumTargets = 0;
    std::uint32_t uiNumVerts = 0;
    std::uint8_t ucRelative = 0;
    NiStreamLoadBinary(kStream, uiNumTargets);
    NiStreamLoadBinary(kStream, uiNumVerts);
    NiStreamLoadBinary(kStream, ucRelative);
    m_bRelative = ucRelative == 1;
    std::uint32_t uiVersion = kStream.GetFileVersion();
    // The least each target takes: its vertices and a key count and type,
    // or a name and (before 20.1.0.3) a weight.
    std::uint64_t uiPerTarget = 12ull * uiNumVerts + (uiVersion < V_10_1_0_104 ? 8 : 4);
    if (uiVersion >= V_10_1_0_104 && uiVersion < V_20_1_0_3) {
        uiPerTarget += 4;
    }
    if (kStream.HasLoadFailed() ||
        (uiNumTargets > 0 && uiPerTarget > kStream.GetBytesLeft() / uiNumTargets)) {
        kStream.SetLoadFailed("%u morph targets of %u vertices exceed the record", uiNumTargets, uiNumVerts);
        return;
    }
    SetTargets(uiNumTargets, uiNumVerts);
    for (std::uint32_t i = 0; i < uiNumTargets; ++i) {
        MorphTarget& kTarget = m_kTargets[i];
        if (uiVersion < V_10_1_0_104) {
            char acName[256];
            std::snprintf(acName, sizeof(acName), "MT %u", i);
            kTarget.m_kName = acName;
            if (!LoadLegacyTargetKeys(kStream, kTarget.m_spLegacyInterp)) {
                return;
            }
        } else {
            kStream.LoadSharedString(kTarget.m_kName);
            if (uiVersion < V_20_1_0_3) {
                NiStreamLoadBinary(kStream, kTarget.m_fLegacyWeight);
            }
        }
        if (!kStream.CheckBytesLeft(12ull * uiNumVerts)) {
            return;
        }
        for (NiPoint3& kVert : kTarget.m_kVerts) {
            kVert.LoadBinary(kStream);
        }
    }
}

bool NiMorphData::RegisterStreamables(NiStream& kStream) {
    if (!NiObject::RegisterStreamables(kStream)) {
        return false;
    }
    for (const MorphTarget& kTarget : m_kTargets) {
        kStream.RegisterSaveString(kTarget.m_kName);
    }
    return true;
}

void NiMorphData::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, GetNumTargets());
    NiStreamSaveBinary(kStream, m_uiNumVertsPerTarget);
    NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(m_bRelative ? 1 : 0));
    for (const MorphTarget& kTarget : m_kTargets) {
        kStream.SaveSharedString(kTarget.m_kName);
        for (const NiPoint3& kVert : kTarget.m_kVerts) {
            kVert.SaveBinary(kStream);
        }
    }
}

bool NiMorphData::IsEqual(NiObject* pkObject) {
    if (!NiObject::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiMorphData*>(pkObject);
    if (m_kTargets.size() != pkOther->m_kTargets.size() ||
        m_uiNumVertsPerTarget != pkOther->m_uiNumVertsPerTarget || m_bRelative != pkOther->m_bRelative) {
        return false;
    }
    for (std::size_t i = 0; i < m_kTargets.size(); ++i) {
        if (m_kTargets[i].m_kVerts != pkOther->m_kTargets[i].m_kVerts ||
            !(m_kTargets[i].m_kName == pkOther->m_kTargets[i].m_kName)) {
            return false;
        }
    }
    return true;
}

void NiMorphData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiMorphData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiNumTargets", GetNumTargets()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiNumVertsPerTarget", m_uiNumVertsPerTarget));
    pkStrings->Add(NiGetViewerStringHeader("MorphTargets"));
    for (const MorphTarget& kTarget : m_kTargets) {
        pkStrings->Add(NiGetViewerStringText("m_pcName", kTarget.m_kName.c_str()));
    }
}

// ---- NiGeomMorpherController

void NiGeomMorpherController::SetMorphData(NiMorphData* pkData, bool bUpdateBound) {
    m_spData = pkData;
    m_kInterpItems.clear();
    if (pkData) {
        m_kInterpItems.resize(pkData->GetNumTargets());
    }
    if (bUpdateBound) {
        UpdateModelBound();
    }
}

float NiGeomMorpherController::GetWeight(std::uint16_t usIndex) const {
    return usIndex < m_kInterpItems.size() ? m_kInterpItems[usIndex].m_fWeight : 0.0f;
}

void NiGeomMorpherController::SetWeight(std::uint16_t usIndex, float fWeight) {
    if (usIndex < m_kInterpItems.size()) {
        m_kInterpItems[usIndex].m_fWeight = fWeight;
    }
}

NiPoint3* NiGeomMorpherController::GetTargetVertices() const {
    auto* pkGeometry = NiDynamicCast<NiGeometry>(m_pkTarget);
    NiGeometryData* pkModel = pkGeometry ? pkGeometry->GetModelData() : nullptr;
    return pkModel ? pkModel->GetVertices() : nullptr;
}

void NiGeomMorpherController::UpdateModelBound() {
    auto* pkGeometry = NiDynamicCast<NiGeometry>(m_pkTarget);
    NiGeometryData* pkModel = pkGeometry ? pkGeometry->GetModelData() : nullptr;
    if (!pkModel || !m_spData) {
        return;
    }
    NiBound kBound;
    auto usVerts =
        static_cast<std::uint16_t>(std::min<std::uint32_t>(m_spData->GetNumVertsPerTarget(), 0xFFFF));
    for (std::uint32_t i = 0; i < m_spData->GetNumTargets(); ++i) {
        NiBound kTargetBound;
        kTargetBound.ComputeFromData(usVerts, m_spData->GetTarget(i)->m_kVerts.data());
        if (i == 0) {
            kBound = kTargetBound;
        } else {
            kBound.Merge(kTargetBound);
        }
    }
    pkModel->SetBound(kBound);
}

void NiGeomMorpherController::Update(float fTime) {
    if (!m_spData) {
        return;
    }
    if (GetManagerControlled()) {
        m_fScaledTime = -FLT_MAX;
        m_bPending = true;
        return;
    }
    bool bSkip = SkipUpdate(fTime);
    if (!bSkip || m_bUpdateEveryFrame) {
        m_bPending = true;
    }
}

void NiGeomMorpherController::SetTarget(NiObjectNET* pkTarget) {
    if (!NiIsKindOf(&NiGeometry::ms_RTTI, pkTarget)) {
        NiInterpController::SetTarget(nullptr);
        return;
    }
    NiInterpController::SetTarget(pkTarget);
    if (m_spData) {
        UpdateModelBound();
    }
}

void NiGeomMorpherController::Morph() {
    auto* pkGeometry = static_cast<NiGeometry*>(m_pkTarget);
    NiGeometryData* pkModel = pkGeometry->GetModelData();
    NiPoint3* pkVerts = pkModel ? pkModel->GetVertices() : nullptr;
    if (!pkVerts || !m_spData) {
        return;
    }
    std::uint32_t uiNumTargets = m_spData->GetNumTargets();
    for (std::uint32_t i = 0; i < uiNumTargets && i < m_kInterpItems.size(); ++i) {
        InterpItem& kItem = m_kInterpItems[i];
        if (i == 0 && m_spData->GetRelativeTargets()) {
            kItem.m_fWeight = 1.0f;
            continue;
        }
        float fWeight = kItem.m_fWeight;
        if (kItem.m_spInterp && kItem.m_spInterp->Update(m_fScaledTime, m_pkTarget, fWeight)) {
            kItem.m_fWeight = fWeight;
        }
    }
    // Targets may hold fewer vertices than the geometry: the rest stay 0.
    std::uint32_t uiVerts = pkModel->GetVertexCount();
    std::uint32_t uiMorphed = std::min(uiVerts, m_spData->GetNumVertsPerTarget());
    std::fill(pkVerts, pkVerts + uiVerts, NiPoint3(0.0f, 0.0f, 0.0f));
    for (std::uint32_t i = 0; i < uiNumTargets && i < m_kInterpItems.size(); ++i) {
        float fWeight = m_kInterpItems[i].m_fWeight;
        if (fWeight > -ZERO_WEIGHT && fWeight < ZERO_WEIGHT) {
            continue;
        }
        const NiPoint3* pkTargetVerts = m_spData->GetTarget(i)->m_kVerts.data();
        for (std::uint32_t v = 0; v < uiMorphed; ++v) {
            pkVerts[v] += pkTargetVerts[v] * fWeight;
        }
    }
}

void NiGeomMorpherController::BeforeDisplay() {
    if (!m_pkTarget || !m_bPending) {
        return;
    }
    Morph();
    if (NiGeometryData* pkModel = static_cast<NiGeometry*>(m_pkTarget)->GetModelData()) {
        pkModel->MarkAsChanged(NiGeometryData::VERTEX_MASK);
        if ((m_usMorphFlags & UPDATE_NORMALS_MASK) && pkModel->GetNormals()) {
            pkModel->ComputeNormals();
        }
    }
    m_bPending = false;
}

bool NiGeomMorpherController::IsTargetTypeSupported() const {
    return NiIsKindOf(&NiGeometry::ms_RTTI, m_pkTarget);
}

std::uint16_t NiGeomMorpherController::GetSlotCount() const {
    return m_spData ? static_cast<std::uint16_t>(m_spData->GetNumTargets() & 0xFFFF) : 0;
}

const char* NiGeomMorpherController::GetSlotName(std::uint16_t usIndex) const {
    const NiMorphData::MorphTarget* pkTarget = m_spData ? m_spData->GetTarget(usIndex) : nullptr;
    return pkTarget ? pkTarget->m_kName.c_str() : nullptr;
}

std::uint16_t NiGeomMorpherController::FindSlotByName(const char* pcName) const {
    if (!pcName || !m_spData) {
        return INVALID_SLOT;
    }
    for (std::uint32_t i = 0; i < m_spData->GetNumTargets() && i < INVALID_SLOT; ++i) {
        const char* pcTarget = m_spData->GetTarget(i)->m_kName.c_str();
        if (pcTarget && std::strcmp(pcTarget, pcName) == 0) {
            return static_cast<std::uint16_t>(i);
        }
    }
    return INVALID_SLOT;
}

NiInterpolator* NiGeomMorpherController::GetSlotInterpolator(std::uint16_t usIndex) const {
    return usIndex < m_kInterpItems.size() ? m_kInterpItems[usIndex].m_spInterp.Get() : nullptr;
}

void NiGeomMorpherController::SetSlotInterpolator(NiInterpolator* pkInterpolator, std::uint16_t usIndex) {
    if (usIndex < m_kInterpItems.size()) {
        m_kInterpItems[usIndex].m_spInterp = pkInterpolator;
    }
}

void NiGeomMorpherController::UpdateKeyTimeRange() {
    if (GetManagerControlled()) {
        return;
    }
    m_fLoKeyTime = FLT_MAX;
    m_fHiKeyTime = -FLT_MAX;
    for (const InterpItem& kItem : m_kInterpItems) {
        if (!kItem.m_spInterp) {
            continue;
        }
        float fBegin = 0.0f;
        float fEnd = 0.0f;
        kItem.m_spInterp->GetActiveTimeRange(fBegin, fEnd);
        m_fLoKeyTime = std::min(m_fLoKeyTime, fBegin);
        m_fHiKeyTime = std::max(m_fHiKeyTime, fEnd);
    }
}

NiInterpolator* NiGeomMorpherController::MakePoseInterpolator(std::uint16_t usIndex) {
    return new NiFloatInterpolator(GetWeight(usIndex));
}

void NiGeomMorpherController::CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t usIndex) {
    if (auto* pkFloat = NiDynamicCast<NiFloatInterpolator>(pkInterpolator)) {
        pkFloat->SetPoseValue(GetWeight(usIndex));
    }
}

NiBlendInterpolator* NiGeomMorpherController::MakeBlendInterpolator(std::uint16_t, bool bManagerControlled,
                                                                    bool, float fWeightThreshold,
                                                                    std::uint8_t ucArraySize) {
    return new NiBlendFloatInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
}

void NiGeomMorpherController::GuaranteeTimeRange(float fStart, float fEnd) {
    for (const InterpItem& kItem : m_kInterpItems) {
        if (kItem.m_spInterp) {
            kItem.m_spInterp->GuaranteeTimeRange(fStart, fEnd);
        }
    }
}

bool NiGeomMorpherController::IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t) const {
    return pkInterpolator && pkInterpolator->IsFloatValueSupported();
}

NiObject* NiGeomMorpherController::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiGeomMorpherController;
    CopyMembers(pkClone, kCloning);
    pkClone->m_usMorphFlags = m_usMorphFlags;
    pkClone->SetMorphData(m_spData, pkClone->m_pkTarget != nullptr);
    for (std::size_t i = 0; i < m_kInterpItems.size() && i < pkClone->m_kInterpItems.size(); ++i) {
        if (m_kInterpItems[i].m_spInterp) {
            pkClone->m_kInterpItems[i].m_spInterp =
                static_cast<NiInterpolator*>(m_kInterpItems[i].m_spInterp->CreateSharedClone(kCloning));
        }
        pkClone->m_kInterpItems[i].m_fWeight = m_kInterpItems[i].m_fWeight;
    }
    return pkClone;
}

void NiGeomMorpherController::ProcessClone(NiCloningProcess& kCloning) {
    NiInterpController::ProcessClone(kCloning);
    for (const InterpItem& kItem : m_kInterpItems) {
        if (kItem.m_spInterp) {
            kItem.m_spInterp->ProcessClone(kCloning);
        }
    }
}

void NiGeomMorpherController::LoadBinary(NiStream& kStream) {
    using namespace ni_geom_morpher;
    NiInterpController::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_usMorphFlags);
    kStream.ReadLinkID();
    std::uint8_t ucEveryFrame = 0;
    NiStreamLoadBinary(kStream, ucEveryFrame);
    m_bUpdateEveryFrame = ucEveryFrame != 0;
    std::uint32_t uiVersion = kStream.GetFileVersion();
    m_kLoadedItems.clear();
    m_uiLoadedLinks = 0;
    if (uiVersion >= V_10_1_0_104 && uiVersion < V_20_1_0_3) {
        std::uint32_t uiCount = 0;
        NiStreamLoadBinary(kStream, uiCount);
        if (!kStream.CheckBytesLeft(4ull * uiCount)) {
            return;
        }
        for (std::uint32_t i = 0; i < uiCount; ++i) {
            kStream.ReadLinkID();
        }
        m_uiLoadedLinks = uiCount;
    } else if (uiVersion >= V_20_1_0_3) {
        std::uint32_t uiCount = 0;
        NiStreamLoadBinary(kStream, uiCount);
        if (!kStream.CheckBytesLeft(8ull * uiCount)) {
            return;
        }
        m_kLoadedItems.resize(uiCount);
        for (InterpItem& kItem : m_kLoadedItems) {
            kItem.m_spInterp = NiReadLinkOfKind<NiInterpolator>(kStream);
            NiStreamLoadBinary(kStream, kItem.m_fWeight);
        }
    }
}

void NiGeomMorpherController::LinkObject(NiStream& kStream) {
    using namespace ni_geom_morpher;
    NiInterpController::LinkObject(kStream);
    NiMorphData* pkData = kStream.GetLinkedObject<NiMorphData>();
    SetMorphData(pkData, false);
    std::uint32_t uiVersion = kStream.GetFileVersion();
    for (std::size_t i = 0; pkData && i < m_kInterpItems.size(); ++i) {
        const NiMorphData::MorphTarget* pkTarget = pkData->GetTarget(static_cast<std::uint32_t>(i));
        if (uiVersion < V_20_1_0_3) {
            m_kInterpItems[i].m_fWeight = pkTarget->m_fLegacyWeight;
        }
        if (uiVersion < V_10_1_0_104) {
            m_kInterpItems[i].m_spInterp = pkTarget->m_spLegacyInterp;
        }
    }
    for (std::uint32_t i = 0; i < m_uiLoadedLinks; ++i) {
        NiInterpolator* pkInterp = kStream.GetLinkedObject<NiInterpolator>();
        if (i < m_kInterpItems.size()) {
            m_kInterpItems[i].m_spInterp = pkInterp;
        }
    }
    for (std::size_t i = 0; i < m_kLoadedItems.size() && i < m_kInterpItems.size(); ++i) {
        m_kInterpItems[i] = m_kLoadedItems[i];
    }
    m_kLoadedItems.clear();
    m_uiLoadedLinks = 0;
    if (m_pkTarget) {
        UpdateModelBound();
    }
}

bool NiGeomMorpherController::RegisterStreamables(NiStream& kStream) {
    if (!NiInterpController::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_spData) {
        m_spData->RegisterStreamables(kStream);
    }
    for (const InterpItem& kItem : m_kInterpItems) {
        if (kItem.m_spInterp) {
            kItem.m_spInterp->RegisterStreamables(kStream);
        }
    }
    return true;
}

void NiGeomMorpherController::SaveBinary(NiStream& kStream) {
    NiInterpController::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_usMorphFlags);
    kStream.SaveLinkID(m_spData);
    NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(m_bUpdateEveryFrame ? 1 : 0));
    NiStreamSaveBinary(kStream, static_cast<std::uint32_t>(m_kInterpItems.size()));
    for (const InterpItem& kItem : m_kInterpItems) {
        kStream.SaveLinkID(kItem.m_spInterp);
        NiStreamSaveBinary(kStream, kItem.m_fWeight);
    }
}

bool NiGeomMorpherController::IsEqual(NiObject* pkObject) {
    if (!NiInterpController::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiGeomMorpherController*>(pkObject);
    if ((m_spData == nullptr) != (pkOther->m_spData == nullptr) ||
        (m_spData && !m_spData->IsEqual(pkOther->m_spData)) ||
        m_kInterpItems.size() != pkOther->m_kInterpItems.size()) {
        return false;
    }
    for (std::size_t i = 0; i < m_kInterpItems.size(); ++i) {
        const InterpItem& kA = m_kInterpItems[i];
        const InterpItem& kB = pkOther->m_kInterpItems[i];
        if ((kA.m_spInterp == nullptr) != (kB.m_spInterp == nullptr) ||
            (kA.m_spInterp && !kA.m_spInterp->IsEqual(kB.m_spInterp)) || kA.m_fWeight != kB.m_fWeight) {
            return false;
        }
    }
    return true;
}

void NiGeomMorpherController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiInterpController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiGeomMorpherController::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_usMorphFlags", m_usMorphFlags));
    pkStrings->Add(NiGetViewerStringPointer("m_spMorphData", m_spData.Get()));
    pkStrings->Add(NiGetViewerStringBool("m_bUpdateEveryFrame", m_bUpdateEveryFrame));
}
