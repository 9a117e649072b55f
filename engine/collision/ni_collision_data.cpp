#include "engine/collision/ni_collision_data.h"

#include "engine/collision/ni_bounding_volume.h"
#include "engine/main/av_object.h"
#include "engine/main/geometry.h"
#include "engine/main/geometry_data.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiCollisionData, NiCollisionObject);
NiImplementCreateObject(NiCollisionData);

namespace {

const char* const g_apcPropagationModeNames[] = {"PROPAGATE_ON_SUCCESS", "PROPAGATE_ON_FAILURE",
                                                 "PROPAGATE_ALWAYS", "PROPAGATE_NEVER"};

const char* CollisionModeName(std::uint32_t eMode) {
    switch (eMode) {
        case NiCollisionData::NOTEST:
            return "NOTEST";
        case NiCollisionData::USE_OBB:
            return "USE_OBB";
        case NiCollisionData::USE_TRI:
            return "USE_TRI";
        case NiCollisionData::USE_ABV:
            return "USE_ABV";
        case NiCollisionData::USE_NIBOUND:
            return "USE_NIBOUND";
        default:
            return "UNKNOWN!!!";
    }
}

}  // namespace

NiCollisionData::~NiCollisionData() {
    delete m_pkModelABV;
    delete m_pkWorldVolume;
}

std::uint32_t NiCollisionData::TranslateOldCollisionMode(std::uint32_t uiOld) {
    switch (uiOld) {
        case 0:
            return USE_OBB;
        case 1:
            return USE_TRI;
        case 2:
            return USE_ABV;
        case 4:
            return USE_NIBOUND;
        default:
            return NOTEST;
    }
}

void NiCollisionData::SetSceneObject(NiAVObject* pkSceneObject) {
    NiCollisionObject::SetSceneObject(pkSceneObject);
    auto* pkGeometry = NiDynamicCast<NiGeometry>(pkSceneObject);
    if (pkGeometry && pkGeometry->GetModelData() &&
        (m_eCollisionMode == USE_OBB || m_eCollisionMode == USE_TRI)) {
        NiGeometryData* pkData = pkGeometry->GetModelData();
        pkData->SetKeepFlags(static_cast<std::uint8_t>(pkData->GetKeepFlags() | KEEP_FOR_COLLISION));
    }
}

void NiCollisionData::UpdateWorldData() {
    if (m_pkModelABV && m_pkWorldVolume && m_pkSceneObject) {
        m_pkWorldVolume->UpdateWorldData(*m_pkModelABV, m_pkSceneObject->GetWorldTransform());
    }
}

void NiCollisionData::Initialize(void* pvCreationData) {
    const auto* pkRecord = static_cast<const CreationRecord*>(pvCreationData);
    if (!pkRecord) {
        return;
    }
    SetSceneObject(pkRecord->m_pkSceneObject);
    m_ePropagationMode = pkRecord->m_uiPropagationMode;
    if (pkRecord->m_uiHasVolume != 0 && pkRecord->m_pkStream) {
        SetModelVolume(NiBoundingVolume::CreateFromStream(*pkRecord->m_pkStream));
    }
}

void NiCollisionData::SetModelVolume(NiBoundingVolume* pkVolume) {
    if (pkVolume == m_pkModelABV) {
        return;
    }
    delete m_pkModelABV;
    delete m_pkWorldVolume;
    m_pkModelABV = pkVolume;
    m_pkWorldVolume = nullptr;
    if (!pkVolume) {
        return;
    }
    m_pkWorldVolume = pkVolume->Create();
    if (m_pkSceneObject) {
        m_pkWorldVolume->UpdateWorldData(*m_pkModelABV, m_pkSceneObject->GetWorldTransform());
    }
}

// --------------------------------------------------------------- streaming

void NiCollisionData::LoadBinary(NiStream& kStream) {
    NiCollisionObject::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_ePropagationMode);
    NiStreamLoadBinary(kStream, m_eCollisionMode);
    if (kStream.GetFileVersion() < BIT_MODES_VERSION) {
        m_eCollisionMode = TranslateOldCollisionMode(m_eCollisionMode);
    }
    std::uint8_t ucHasVolume = 0;
    NiStreamLoadBinary(kStream, ucHasVolume);
    if (ucHasVolume != 0 && !kStream.HasLoadFailed()) {
        SetModelVolume(NiBoundingVolume::CreateFromStream(kStream));
    }
}

void NiCollisionData::SaveBinary(NiStream& kStream) {
    NiCollisionObject::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_ePropagationMode);
    NiStreamSaveBinary(kStream, m_eCollisionMode);
    const std::uint8_t ucHasVolume = m_pkModelABV ? 1 : 0;
    NiStreamSaveBinary(kStream, ucHasVolume);
    if (m_pkModelABV) {
        m_pkModelABV->SaveBinary(kStream);
    }
}

bool NiCollisionData::IsEqual(NiObject* pkObject) {
    if (!m_pkSceneObject || !NiCollisionObject::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = NiDynamicCast<NiCollisionData>(pkObject);
    if (!pkOther || pkOther->m_eCollisionMode != m_eCollisionMode ||
        pkOther->m_ePropagationMode != m_ePropagationMode) {
        return false;
    }
    if (!m_pkModelABV || !pkOther->m_pkModelABV) {
        return !m_pkModelABV && !pkOther->m_pkModelABV;
    }
    return m_pkModelABV->Type() == pkOther->m_pkModelABV->Type();
}

// ------------------------------------------------------------------ clones

NiObject* NiCollisionData::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiCollisionData;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiCollisionData::CopyMembers(NiCollisionData* pkDest, NiCloningProcess& kCloning) {
    NiCollisionObject::CopyMembers(pkDest, kCloning);
    pkDest->m_ePropagationMode = m_ePropagationMode;
    pkDest->m_eCollisionMode = m_eCollisionMode;
    if (m_pkModelABV) {
        pkDest->SetModelVolume(m_pkModelABV->Clone());
    }
}

// ----------------------------------------------------------- viewer lines

void NiCollisionData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiCollisionObject::GetViewerStrings(pkStrings);
    AddOwnViewerStrings(pkStrings);
}

void NiCollisionData::AddViewerStrings(NiViewerStringsArray* pkStrings) {
    NiCollisionObject::AddViewerStrings(pkStrings);
    AddOwnViewerStrings(pkStrings);
}

void NiCollisionData::AddOwnViewerStrings(NiViewerStringsArray* pkStrings) const {
    pkStrings->Add(NiGetViewerStringHeader(NiCollisionData::ms_RTTI.GetName()));
    pkStrings->Add(
        NiGetViewerStringEnum("m_ePropagationMode", m_ePropagationMode, g_apcPropagationModeNames, 4));
    pkStrings->Add(NiGetViewerStringText("m_eCollisionMode", CollisionModeName(m_eCollisionMode)));
    if (m_pkModelABV) {
        m_pkModelABV->AddViewerStrings("m_pkModelABV->Type", pkStrings);
    }
    pkStrings->Add(NiGetViewerStringPoint("m_kLocalVelocity", m_kLocalVelocity.x, m_kLocalVelocity.y,
                                          m_kLocalVelocity.z));
    pkStrings->Add(NiGetViewerStringPoint("m_kWorldVelocity", m_kWorldVelocity.x, m_kWorldVelocity.y,
                                          m_kWorldVelocity.z));
}
