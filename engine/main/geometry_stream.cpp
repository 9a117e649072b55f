// Geometry objects in engine object files, cloning, equality and viewer lines.
#include "engine/main/cloning_process.h"
#include "engine/main/geometry.h"
#include "engine/main/renderer.h"
#include "engine/main/single_shader_material.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

void NiGeometry::LoadBinary(NiStream& kStream) {
    NiAVObject::LoadBinary(kStream);
    kStream.ReadLinkID();  // model data
    kStream.ReadLinkID();  // skin instance
    const std::uint32_t uiVersion = kStream.GetFileVersion();
    if (uiVersion >= NiStream::GetVersion(20, 2, 0, 5)) {
        std::uint32_t uiCount = 0;
        NiStreamLoadBinary(kStream, uiCount);
        // Each entry holds a name index and the extra data; the active index
        // follows.
        if (kStream.HasLoadFailed() || !kStream.CheckBytesLeft(8 * static_cast<std::uint64_t>(uiCount) + 4)) {
            return;
        }
        for (std::uint32_t i = 0; i < uiCount && !kStream.HasLoadFailed(); ++i) {
            NiSharedString kName;
            kStream.LoadSharedString(kName);
            std::uint32_t uiExtraData = 0;
            NiStreamLoadBinary(kStream, uiExtraData);
            if (!kStream.HasLoadFailed()) {
                ApplyMaterial(kName, uiExtraData);
            }
        }
        NiStreamLoadBinary(kStream, m_uiActiveMaterial);
        if (uiCount == 0) {
            m_uiActiveMaterial = NO_MATERIAL;
        }
    } else {
        bool bHasShader = false;
        NiStreamLoadBinary(kStream, bHasShader);
        if (bHasShader) {
            NiSharedString kName;
            if (uiVersion >= NiStream::GetVersion(20, 1, 0, 1)) {
                kStream.LoadSharedString(kName);
            } else {
                kStream.LoadCString(kName);
            }
            std::uint32_t uiExtraData = 0;
            NiStreamLoadBinary(kStream, uiExtraData);
            // A shader without a name makes no material: it could not be
            // found again by name, and a saved file would lose it.
            if (!kStream.HasLoadFailed() && kName.Exists() && kName.GetLength() != 0) {
                NiMaterialPtr spMaterial = NiSingleShaderMaterial::Create(kName);
                SetActiveMaterial(spMaterial, uiExtraData);
            }
        }
    }
    if (uiVersion >= NiStream::GetVersion(20, 2, 0, 7)) {
        NiStreamLoadBinary(kStream, m_bRecheckShaders);
    }
    if (kStream.HasLoadFailed()) {
        return;
    }
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (m_kMaterials.empty() && pkRenderer) {
        pkRenderer->ApplyDefaultMaterial(this);
        m_bRecheckShaders = true;
    }
}

void NiGeometry::LinkObject(NiStream& kStream) {
    NiAVObject::LinkObject(kStream);
    m_spModelData = static_cast<NiGeometryData*>(kStream.GetObjectFromLinkID(GetModelDataKind()));
    m_spSkinInstance = kStream.GetLinkedObject<NiSkinInstance>();
}

bool NiGeometry::RegisterStreamables(NiStream& kStream) {
    if (!NiAVObject::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_spModelData) {
        m_spModelData->RegisterStreamables(kStream);
    }
    if (m_spSkinInstance) {
        m_spSkinInstance->RegisterStreamables(kStream);
    }
    for (const NiMaterialInstance& kInstance : m_kMaterials) {
        if (NiMaterial* pkMaterial = kInstance.GetMaterial()) {
            kStream.RegisterSaveString(pkMaterial->GetName());
        }
    }
    return true;
}

void NiGeometry::SaveBinary(NiStream& kStream) {
    NiAVObject::SaveBinary(kStream);
    kStream.SaveLinkID(m_spModelData);
    kStream.SaveLinkID(m_spSkinInstance);
    NiStreamSaveBinary(kStream, GetMaterialCount());
    for (const NiMaterialInstance& kInstance : m_kMaterials) {
        NiMaterial* pkMaterial = kInstance.GetMaterial();
        kStream.SaveSharedString(pkMaterial ? pkMaterial->GetName() : NiSharedString());
        NiStreamSaveBinary(kStream, kInstance.GetMaterialExtraData());
    }
    // An index not below the count means none, and is saved as none.
    NiStreamSaveBinary(kStream, m_uiActiveMaterial < GetMaterialCount() ? m_uiActiveMaterial : NO_MATERIAL);
    NiStreamSaveBinary(kStream, m_bRecheckShaders);
}

bool NiGeometry::IsEqual(NiObject* pkObject) {
    if (!NiAVObject::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = NiDynamicCast<NiGeometry>(pkObject);
    if (!pkOther || (m_spSkinInstance == nullptr) != (pkOther->m_spSkinInstance == nullptr)) {
        return false;
    }
    if (m_spSkinInstance && !m_spSkinInstance->IsEqual(pkOther->m_spSkinInstance)) {
        return false;
    }
    if (m_bRecheckShaders != pkOther->m_bRecheckShaders) {
        return false;
    }
    if ((m_spModelData == nullptr) != (pkOther->m_spModelData == nullptr)) {
        return false;
    }
    return !m_spModelData || m_spModelData->IsEqual(pkOther->m_spModelData);
}

void NiGeometry::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiAVObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiGeometry::ms_RTTI.GetName()));
}

void NiTriBasedGeom::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiGeometry::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiTriBasedGeom::ms_RTTI.GetName()));
}

// ------------------------------------------------------------ cloning

void NiGeometry::CopyMembers(NiGeometry* pkDest, NiCloningProcess& kCloning) {
    pkDest->SetModelData(m_spModelData);
    pkDest->SetRecheckShaders(m_bRecheckShaders);
    NiAVObject::CopyMembers(pkDest, kCloning);
}

void NiGeometry::ProcessClone(NiCloningProcess& kCloning) {
    NiAVObject::ProcessClone(kCloning);
    NiObject* pkCloneObject = nullptr;
    if (!kCloning.m_pkCloneMap->GetAt(this, pkCloneObject)) {
        return;
    }
    auto* pkClone = NiDynamicCast<NiGeometry>(pkCloneObject);
    if (!pkClone || pkClone == this) {
        return;
    }
    if (m_spSkinInstance) {
        NiObject* pkSkinClone = nullptr;
        if (kCloning.m_pkCloneMap->GetAt(m_spSkinInstance, pkSkinClone)) {
            pkClone->m_spSkinInstance = NiDynamicCast<NiSkinInstance>(pkSkinClone);
        } else {
            NiObjectPtr spSkin = m_spSkinInstance->CreateClone(kCloning);
            pkClone->m_spSkinInstance = NiDynamicCast<NiSkinInstance>(spSkin);
            m_spSkinInstance->ProcessClone(kCloning);
        }
    }
    for (const NiMaterialInstance& kInstance : m_kMaterials) {
        pkClone->ApplyMaterial(kInstance.GetMaterial(), kInstance.GetMaterialExtraData());
    }
    NiMaterial* pkActive = GetActiveMaterial();
    pkClone->m_uiActiveMaterial = pkActive ? pkClone->FindMaterial(pkActive) : NO_MATERIAL;
}
