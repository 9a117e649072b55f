#include "engine/particles/particle_system.h"

#include "engine/main/cloning_process.h"
#include "engine/main/collision_object.h"
#include "engine/main/stream.h"
#include "engine/main/time_controller.h"
#include "engine/main/viewer_strings.h"
#include "engine/particles/psys_controllers.h"

NiImplementRTTI(NiParticleSystem, NiParticles);
NiImplementRTTI(NiMeshParticleSystem, NiParticleSystem);
NiImplementCreateObject(NiParticleSystem);

NiParticleSystem::~NiParticleSystem() {
    for (NiTListIterator kPos = m_kModifierList.GetHeadPos(); kPos; kPos = m_kModifierList.GetNextPos(kPos)) {
        NiPSysModifier* pkModifier = m_kModifierList.Get(kPos);
        if (pkModifier && pkModifier->GetSystemPointer() == this) {
            pkModifier->SetSystemPointer(nullptr);
        }
    }
    m_kModifierList.RemoveAll();
}

// ------------------------------------------------------------ modifiers

void NiParticleSystem::AddModifier(NiPSysModifier* pkModifier) {
    if (!pkModifier) {
        return;
    }
    NiTListIterator kPos = m_kModifierList.GetHeadPos();
    while (kPos && m_kModifierList.Get(kPos)->GetOrder() <= pkModifier->GetOrder()) {
        kPos = m_kModifierList.GetNextPos(kPos);
    }
    if (kPos) {
        m_kModifierList.InsertBefore(kPos, pkModifier);
    } else {
        m_kModifierList.AddTail(pkModifier);
    }
    pkModifier->SetSystemPointer(this);
}

NiPSysModifier* NiParticleSystem::GetModifierAt(std::uint32_t uiIndex) const {
    NiTListIterator kPos = m_kModifierList.GetHeadPos();
    for (std::uint32_t i = 0; kPos && i < uiIndex; ++i) {
        kPos = m_kModifierList.GetNextPos(kPos);
    }
    return kPos ? m_kModifierList.Get(kPos).Get() : nullptr;
}

NiPSysModifier* NiParticleSystem::GetModifierByName(const NiSharedString& kName) const {
    for (NiTListIterator kPos = m_kModifierList.GetHeadPos(); kPos; kPos = m_kModifierList.GetNextPos(kPos)) {
        NiPSysModifier* pkModifier = m_kModifierList.Get(kPos);
        if (pkModifier && pkModifier->GetName() == kName) {
            return pkModifier;
        }
    }
    return nullptr;
}

void NiParticleSystem::InitializeParticle(std::uint16_t usIndex) {
    NiPSysData* pkData = GetPSysData();
    for (NiTListIterator kPos = m_kModifierList.GetHeadPos(); kPos; kPos = m_kModifierList.GetNextPos(kPos)) {
        m_kModifierList.Get(kPos)->InitializeParticle(pkData, usIndex);
    }
}

// ------------------------------------------------------------ update

void NiParticleSystem::UpdateSystem(float fTime) { ApplyModifiers(fTime); }

void NiParticleSystem::ApplyModifiers(float fTime) {
    NiPSysData* pkData = GetPSysData();
    if (!pkData) {
        return;
    }
    pkData->ResolveAddedParticles();
    if (m_bResetRequested || m_fLastUpdate > fTime) {
        ResetParticleSystem();
        m_bResetRequested = false;
    }
    if (m_fLastUpdate == NEVER_UPDATED) {
        m_fLastUpdate = fTime;
    }
    for (NiTListIterator kPos = m_kModifierList.GetHeadPos(); kPos; kPos = m_kModifierList.GetNextPos(kPos)) {
        NiPSysModifier* pkModifier = m_kModifierList.Get(kPos);
        if (pkModifier->GetActive()) {
            pkModifier->Update(fTime, pkData);
        }
    }
    pkData->MarkAsChanged(NiGeometryData::VERTEX_MASK | NiGeometryData::NORMAL_MASK |
                          NiGeometryData::COLOR_MASK);
    m_fLastUpdate = fTime;
}

void NiParticleSystem::ResetParticleSystem() {
    if (NiPSysData* pkData = GetPSysData()) {
        pkData->SetActiveVertexCount(0);
        pkData->ClearAddedParticles();
    }
    m_fLastUpdate = NEVER_UPDATED;
    for (NiTListIterator kPos = m_kModifierList.GetHeadPos(); kPos; kPos = m_kModifierList.GetNextPos(kPos)) {
        m_kModifierList.Get(kPos)->HandleReset();
    }
    for (NiTimeController* pkController = GetControllers(); pkController;
         pkController = pkController->GetNext()) {
        if (auto* pkModifierCtlr = NiDynamicCast<NiPSysModifierCtlr>(pkController)) {
            pkModifierCtlr->HandleSystemReset();
        }
    }
}

// ------------------------------------------------------------ scene graph

void NiParticleSystem::SetSelectiveUpdateFlags(bool& bSelectiveUpdate, bool, bool& bRigid) {
    bSelectiveUpdate = true;
    bRigid = false;
    m_usFlags |= SELECTIVE_UPDATE_MASK | SELECTIVE_XFORMS_MASK | SELECTIVE_PROP_CONTROLLER_MASK;
    m_usFlags &= static_cast<std::uint16_t>(~SELECTIVE_RIGID_MASK);
}

void NiParticleSystem::UpdateDownwardPass(float fTime, bool bUpdateControllers) {
    // The first world data gives the update controller a current transform;
    // the second picks up what the controllers changed.
    UpdateWorldData();
    if (bUpdateControllers) {
        UpdateObjectControllers(fTime, true);
    }
    UpdateWorldData();
    UpdateWorldBound();
}

void NiParticleSystem::UpdateSelectedPass(float fTime) {
    const bool bTransforms = GetSelectiveUpdateTransforms();
    if (bTransforms) {
        UpdateWorldData();
    }
    UpdateObjectControllers(fTime, GetSelectiveUpdatePropertyControllers());
    if (bTransforms) {
        UpdateWorldData();
        UpdateWorldBound();
    }
}

void NiParticleSystem::UpdateSelectedDownwardPass(float fTime) { UpdateSelectedPass(fTime); }

void NiParticleSystem::UpdateRigidDownwardPass(float fTime) { UpdateSelectedPass(fTime); }

void NiParticleSystem::UpdateWorldData() {
    NiAVObject::UpdateWorldData();
    m_kUnmodifiedWorld = m_kWorld;
    if (m_bWorldSpace) {
        m_kWorld.m_Rotate = NiMatrix3::IDENTITY;
        m_kWorld.m_Translate = NiPoint3(0.0f, 0.0f, 0.0f);
    }
}

void NiParticleSystem::UpdateWorldBound() {
    NiGeometry::UpdateWorldBound();
    if (!m_bWorldSpace || !m_spModelData) {
        return;
    }
    const NiBound& kModelBound = m_spModelData->GetBound();
    if (m_bDynamicBounds) {
        const float fScale = m_kWorld.m_fScale;
        m_kWorldBound.SetCenterAndRadius(kModelBound.GetCenter() * fScale, kModelBound.GetRadius() * fScale);
    } else {
        m_kWorldBound.Update(kModelBound, m_kUnmodifiedWorld);
    }
}

// ------------------------------------------------------------ object model

void NiParticleSystem::CopyMembers(NiParticleSystem* pkDest, NiCloningProcess& kCloning) {
    NiGeometry::CopyMembers(pkDest, kCloning);
    pkDest->m_bWorldSpace = m_bWorldSpace;
    for (NiTListIterator kPos = m_kModifierList.GetHeadPos(); kPos; kPos = m_kModifierList.GetNextPos(kPos)) {
        NiObject* pkClone = m_kModifierList.Get(kPos)->CreateClone(kCloning);
        if (auto* pkModifier = NiDynamicCast<NiPSysModifier>(pkClone)) {
            pkDest->m_kModifierList.AddTail(pkModifier);
        } else {
            NiObjectPtr spDiscard = pkClone;
        }
    }
    pkDest->m_fLastUpdate = m_fLastUpdate;
    pkDest->m_bDynamicBounds = m_bDynamicBounds;
    if (m_spModelData) {
        NiObject* pkDataClone = m_spModelData->CreateClone(kCloning);
        if (auto* pkData = NiDynamicCast<NiGeometryData>(pkDataClone)) {
            pkDest->m_spModelData = pkData;
        } else {
            NiObjectPtr spDiscard = pkDataClone;
        }
    }
}

NiObject* NiParticleSystem::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiParticleSystem;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiParticleSystem::ProcessClone(NiCloningProcess& kCloning) {
    NiGeometry::ProcessClone(kCloning);
    for (NiTListIterator kPos = m_kModifierList.GetHeadPos(); kPos; kPos = m_kModifierList.GetNextPos(kPos)) {
        m_kModifierList.Get(kPos)->ProcessClone(kCloning);
    }
    if (m_spModelData) {
        m_spModelData->ProcessClone(kCloning);
    }
}

void NiParticleSystem::LoadBinary(NiStream& kStream) {
    NiParticles::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_bWorldSpace);
    kStream.ReadMultipleLinkIDs();
}

void NiParticleSystem::LinkObject(NiStream& kStream) {
    NiParticles::LinkObject(kStream);
    const std::uint32_t uiCount = kStream.GetNumberOfLinkIDs();
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        NiPSysModifier* pkModifier = kStream.GetLinkedObject<NiPSysModifier>();
        if (kStream.HasLoadFailed()) {
            return;
        }
        if (pkModifier && pkModifier->GetSystemPointer()) {
            kStream.SetLoadFailed("particle modifier linked by more than one place");
            return;
        }
        AddModifier(pkModifier);
    }
}

bool NiParticleSystem::RegisterStreamables(NiStream& kStream) {
    if (!NiParticles::RegisterStreamables(kStream)) {
        return false;
    }
    for (NiTListIterator kPos = m_kModifierList.GetHeadPos(); kPos; kPos = m_kModifierList.GetNextPos(kPos)) {
        m_kModifierList.Get(kPos)->RegisterStreamables(kStream);
    }
    return true;
}

void NiParticleSystem::SaveBinary(NiStream& kStream) {
    NiParticles::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_bWorldSpace);
    NiStreamSaveBinary(kStream, m_kModifierList.GetSize());
    for (NiTListIterator kPos = m_kModifierList.GetHeadPos(); kPos; kPos = m_kModifierList.GetNextPos(kPos)) {
        kStream.SaveLinkID(m_kModifierList.Get(kPos));
    }
}

bool NiParticleSystem::IsEqual(NiObject* pkObject) {
    if (!NiParticles::IsEqual(pkObject) || !NiIsKindOf<NiParticleSystem>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiParticleSystem*>(pkObject);
    if (m_bWorldSpace != pkOther->m_bWorldSpace || m_bDynamicBounds != pkOther->m_bDynamicBounds ||
        GetModifierCount() != pkOther->GetModifierCount()) {
        return false;
    }
    for (NiTListIterator kPos = m_kModifierList.GetHeadPos(); kPos; kPos = m_kModifierList.GetNextPos(kPos)) {
        NiPSysModifier* pkModifier = m_kModifierList.Get(kPos);
        if (!pkModifier->IsEqual(pkOther->GetModifierByName(pkModifier->GetName()))) {
            return false;
        }
    }
    return true;
}

void NiParticleSystem::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiParticles::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiParticleSystem::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringBool("World Space", m_bWorldSpace));
    for (NiTListIterator kPos = m_kModifierList.GetHeadPos(); kPos; kPos = m_kModifierList.GetNextPos(kPos)) {
        m_kModifierList.Get(kPos)->GetViewerStrings(pkStrings);
    }
}
