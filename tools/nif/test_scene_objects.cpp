#include "tools/nif/test_scene_objects.h"

#include "engine/main/culling_process.h"
#include "engine/main/stream.h"
#include "tools/nif/scene_records.h"
#include "tools/nif/test_named_object.h"

NiImplementRTTI(NiTestLeaf, NiAVObject);
NiImplementCreateObject(NiTestLeaf);
NiImplementRTTI(NiTestCollisionObject, NiCollisionObject);
NiImplementCreateObject(NiTestCollisionObject);

void NiTestLeaf::UpdatePropertiesDownward(NiPropertyState* pkParentState) {
    m_spPropertyState = PushLocalProperties(pkParentState, true);
}

void NiTestLeaf::UpdateEffectsDownward(NiEffectState* pkParentState) { m_spEffectState = pkParentState; }

void NiTestLeaf::UpdateWorldData() {
    NiAVObject::UpdateWorldData();
    ++m_uiWorldUpdates;
}

void NiTestLeaf::OnVisible(NiCullingProcess& kCuller) {
    if (kCuller.GetUseVirtualAppend()) {
        kCuller.Append(*this);
    } else if (kCuller.GetVisibleSet()) {
        kCuller.GetVisibleSet()->Add(*this);
    }
}

void NiTestLeaf::AppendToList(NiAVObject*, NiVisibleArray& kList) { kList.Add(*this); }

void NiTestLeaf::ApplyTransform(const NiMatrix3& kRotate, const NiPoint3& kTranslate, bool) {
    m_kAppliedRotate = kRotate;
    m_kAppliedTranslate = kTranslate;
}

NiObject* NiTestLeaf::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiTestLeaf;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

NiObject* NiTestCollisionObject::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiTestCollisionObject;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NifRegisterTestSceneClasses() {
    NiStream::RegisterLoader(NiTestLeaf::ms_RTTI.GetName(), &NiTestLeaf::CreateObject);
    NiStream::RegisterLoader(NiTestCollisionObject::ms_RTTI.GetName(), &NiTestCollisionObject::CreateObject);
}

void NifUnregisterTestSceneClasses() {
    NiStream::UnregisterLoader(NiTestLeaf::ms_RTTI.GetName());
    NiStream::UnregisterLoader(NiTestCollisionObject::ms_RTTI.GetName());
}

std::vector<std::uint8_t> NifWriteTestLeaf(NifFixtureWriter& kFile, const char* pcName, std::uint16_t usFlags,
                                           const std::vector<std::uint32_t>& kPropertyLinks,
                                           std::uint32_t uiCollisionLink) {
    NifRecordWriter kRecord = NifNamedRecord(kFile, pcName);
    NifAVObjectFields kFields;
    kFields.m_usFlags = usFlags;
    kFields.m_kPropertyLinks = kPropertyLinks;
    kFields.m_uiCollisionLink = uiCollisionLink;
    NifWriteAVObjectFields(kRecord, kFields);
    return kRecord.Data();
}

std::vector<std::uint8_t> NifWriteTestCollisionObject(NifFixtureWriter& kFile, std::uint32_t uiSceneLink) {
    NifRecordWriter kRecord = kFile.Record();
    NifWriteGroupID(kRecord, kFile);
    kRecord.U32(uiSceneLink);
    return kRecord.Data();
}
