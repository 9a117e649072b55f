#include "tools/nif/test_named_object.h"

#include "engine/main/cloning_process.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"
#include "tools/nif/test_scene_objects.h"

#include <cstring>

NiImplementRTTI(NiTestNamedObject, NiObjectNET);
NiImplementCreateObject(NiTestNamedObject);
NiImplementRTTI(NiTestController, NiTimeController);
NiImplementCreateObject(NiTestController);

NiTestNamedObject::~NiTestNamedObject() { NiFree(m_pfFloats); }

void NiTestNamedObject::SetFloats(const float* pfValues, std::uint32_t uiCount) {
    NiFree(m_pfFloats);
    m_pfFloats = nullptr;
    m_uiFloats = 0;
    if (pfValues && uiCount) {
        m_pfFloats = static_cast<float*>(NiMalloc(sizeof(float) * uiCount));
        std::memcpy(m_pfFloats, pfValues, sizeof(float) * uiCount);
        m_uiFloats = uiCount;
    }
}

NiObject* NiTestNamedObject::CreateClone(NiCloningProcess& kCloning) {
    NiTestNamedObject* pkClone = new NiTestNamedObject;
    RegisterClone(kCloning, pkClone);
    CopyMembers(pkClone, kCloning);
    pkClone->m_uiValue = m_uiValue;
    pkClone->SetFloats(m_pfFloats, m_uiFloats);
    if (m_spChild) {
        pkClone->m_spChild = static_cast<NiTestNamedObject*>(m_spChild->CreateSharedClone(kCloning));
    }
    return pkClone;
}

void NiTestNamedObject::ProcessClone(NiCloningProcess& kCloning) {
    NiObjectNET::ProcessClone(kCloning);
    if (m_spChild && !kCloning.m_pkProcessMap->Contains(m_spChild)) {
        m_spChild->ProcessClone(kCloning);
    }
}

void NiTestNamedObject::LoadBinary(NiStream& kStream) {
    NiObjectNET::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_uiValue);
    std::uint32_t uiCount = 0;
    NiStreamLoadBinary(kStream, uiCount);
    if (!kStream.CheckBytesLeft(static_cast<std::uint64_t>(uiCount) * 4)) {
        return;
    }
    if (uiCount) {
        m_pfFloats = static_cast<float*>(NiMalloc(sizeof(float) * uiCount));
        m_uiFloats = uiCount;
        NiStreamLoadBinary(kStream, m_pfFloats, uiCount);
    }
    kStream.ReadLinkID();
}

void NiTestNamedObject::LinkObject(NiStream& kStream) {
    NiObjectNET::LinkObject(kStream);
    NiTestNamedObject* pkChild = kStream.GetLinkedObject<NiTestNamedObject>();
    // A child chain that comes back here would never be released.
    std::uint32_t uiDepth = 0;
    for (NiTestNamedObject* pk = pkChild; pk; pk = pk->m_spChild) {
        if (pk == this || ++uiDepth > MAX_CHAIN) {
            kStream.SetLoadFailed("child chain of %s loops or is too deep",
                                  GetName().Exists() ? GetName().c_str() : "(unnamed)");
            return;
        }
    }
    m_spChild = pkChild;
}

bool NiTestNamedObject::RegisterStreamables(NiStream& kStream) {
    if (!NiObjectNET::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_spChild) {
        m_spChild->RegisterStreamables(kStream);
    }
    return true;
}

void NiTestNamedObject::SaveBinary(NiStream& kStream) {
    NiObjectNET::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_uiValue);
    NiStreamSaveBinary(kStream, m_uiFloats);
    if (m_uiFloats) {
        NiStreamSaveBinary(kStream, m_pfFloats, m_uiFloats);
    }
    kStream.SaveLinkID(m_spChild);
}

bool NiTestNamedObject::IsEqual(NiObject* pkObject) {
    if (!NiObjectNET::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiTestNamedObject*>(pkObject);
    if (m_uiValue != pkOther->m_uiValue || m_uiFloats != pkOther->m_uiFloats) {
        return false;
    }
    for (std::uint32_t i = 0; i < m_uiFloats; ++i) {
        if (m_pfFloats[i] != pkOther->m_pfFloats[i]) {
            return false;
        }
    }
    if (!m_spChild || !pkOther->m_spChild) {
        return !m_spChild && !pkOther->m_spChild;
    }
    return m_spChild->IsEqual(pkOther->m_spChild);
}

void NiTestNamedObject::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObjectNET::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiTestNamedObject::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiValue", m_uiValue));
}

NiObject* NiTestController::CreateClone(NiCloningProcess& kCloning) {
    NiTestController* pkClone = new NiTestController;
    CopyMembers(pkClone, kCloning);
    pkClone->m_uiTag = m_uiTag;
    pkClone->m_bTransform = m_bTransform;
    return pkClone;
}

void NiTestController::LoadBinary(NiStream& kStream) {
    NiTimeController::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_uiTag);
}

void NiTestController::SaveBinary(NiStream& kStream) {
    NiTimeController::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_uiTag);
}

bool NiTestController::IsEqual(NiObject* pkObject) {
    return NiTimeController::IsEqual(pkObject) &&
           static_cast<NiTestController*>(pkObject)->m_uiTag == m_uiTag;
}

void NifRegisterTestClasses() {
    NifRegisterTestSceneClasses();
    NiStream::RegisterLoader(NiTestNamedObject::ms_RTTI.GetName(), &NiTestNamedObject::CreateObject);
    NiStream::RegisterLoader(NiTestController::ms_RTTI.GetName(), &NiTestController::CreateObject);
}

void NifUnregisterTestClasses() {
    NifUnregisterTestSceneClasses();
    NiStream::UnregisterLoader(NiTestNamedObject::ms_RTTI.GetName());
    NiStream::UnregisterLoader(NiTestController::ms_RTTI.GetName());
}

// ------------------------------------------------------------- record bytes

void NifWriteGroupID(NifRecordWriter& kRecord, const NifFixtureWriter& kFile) {
    if (kFile.GetVersion() < NifVersion(10, 1, 0, 114)) {
        kRecord.U32(0);
    }
}

void NifWriteName(NifRecordWriter& kRecord, NifFixtureWriter& kFile, const char* pcName) {
    if (kFile.GetVersion() >= NifVersion(20, 1, 0, 1)) {
        kRecord.U32(pcName ? kFile.AddString(pcName) : 0xFFFFFFFFu);
    } else {
        kRecord.Text(pcName ? pcName : "");
    }
}

void NifWriteNamedObjectBase(NifRecordWriter& kRecord, NifFixtureWriter& kFile, const char* pcName,
                             const std::vector<std::uint32_t>& kExtraLinks, std::uint32_t uiControllerLink) {
    NifWriteGroupID(kRecord, kFile);
    NifWriteName(kRecord, kFile, pcName);
    kRecord.U32(static_cast<std::uint32_t>(kExtraLinks.size()));
    kRecord.U32s(kExtraLinks);
    kRecord.U32(uiControllerLink);
}

std::vector<std::uint8_t> NifWriteTestNamedObject(NifFixtureWriter& kFile, const char* pcName,
                                                  std::uint32_t uiValue, const std::vector<float>& kFloats,
                                                  std::uint32_t uiChildLink,
                                                  const std::vector<std::uint32_t>& kExtraLinks,
                                                  std::uint32_t uiControllerLink) {
    NifRecordWriter kRecord = kFile.Record();
    NifWriteNamedObjectBase(kRecord, kFile, pcName, kExtraLinks, uiControllerLink);
    kRecord.U32(uiValue);
    kRecord.U32(static_cast<std::uint32_t>(kFloats.size()));
    kRecord.F32s(kFloats);
    kRecord.U32(uiChildLink);
    return kRecord.Data();
}

std::vector<std::uint8_t> NifWriteExtraData(NifFixtureWriter& kFile, const char* pcName) {
    NifRecordWriter kRecord = kFile.Record();
    NifWriteGroupID(kRecord, kFile);
    NifWriteName(kRecord, kFile, pcName);
    return kRecord.Data();
}

void NifWriteControllerBase(NifRecordWriter& kRecord, const NifFixtureWriter& kFile,
                            const NifControllerBase& kBase) {
    NifWriteGroupID(kRecord, kFile);
    kRecord.U32(kBase.m_uiNextLink);
    kRecord.U16(kBase.m_usFlags);
    kRecord.F32(kBase.m_fFrequency);
    kRecord.F32(kBase.m_fPhase);
    kRecord.F32(kBase.m_fLoKeyTime);
    kRecord.F32(kBase.m_fHiKeyTime);
    kRecord.U32(kBase.m_uiTargetLink);
}

std::vector<std::uint8_t> NifWriteTestController(NifFixtureWriter& kFile, std::uint32_t uiTag,
                                                 const NifControllerBase& kBase) {
    NifRecordWriter kRecord = kFile.Record();
    NifWriteControllerBase(kRecord, kFile, kBase);
    kRecord.U32(uiTag);
    return kRecord.Data();
}
