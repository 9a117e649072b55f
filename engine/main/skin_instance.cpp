#include "engine/main/skin_instance.h"

#include "engine/main/av_object.h"
#include "engine/main/cloning_process.h"
#include "engine/main/engine_arrays.h"
#include "engine/main/node.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

NiImplementRTTI(NiSkinInstance, NiObject);
NiImplementCreateObject(NiSkinInstance);

namespace ni_skin_instance {

// Files before this version keep the partition on the skin data.
constexpr std::uint32_t SKIN_PARTITION_ON_INSTANCE = NiPackVersion(10, 1, 0, 101);

NiAVObject** AllocBoneSlots(std::uint32_t uiCount) {
    // At least one slot, as the bone list always has an array.
    const std::uint32_t uiSlots = std::max<std::uint32_t>(uiCount, 1);
    auto** ppk = ni_engine_arrays::NewArray<NiAVObject*>(uiSlots);
    std::fill_n(ppk, uiSlots, nullptr);
    return ppk;
}

// The clone the process made of the object, else the object itself.
NiAVObject* CloneOrSame(NiCloningProcess& kCloning, NiAVObject* pkObject) {
    NiObject* pkClone = nullptr;
    if (pkObject && kCloning.m_pkCloneMap->GetAt(pkObject, pkClone)) {
        return static_cast<NiAVObject*>(pkClone);
    }
    return pkObject;
}

}  // namespace ni_skin_instance

NiSkinInstance::NiSkinInstance() = default;

NiSkinInstance::NiSkinInstance(NiSkinData* pkSkinData, NiAVObject* pkRootParent, NiAVObject* const* ppkBones)
    : m_spSkinData(pkSkinData), m_pkRootParent(pkRootParent) {
    AllocateBones(pkSkinData ? pkSkinData->GetBoneCount() : 0);
    if (ppkBones) {
        std::copy_n(ppkBones, m_uiBoneCount, m_ppkBones);
    }
}

NiSkinInstance::~NiSkinInstance() { NiFree(m_ppkBones); }

void NiSkinInstance::AllocateBones(std::uint32_t uiCount) {
    NiAVObject** ppkNew = ni_skin_instance::AllocBoneSlots(uiCount);
    NiFree(m_ppkBones);
    m_ppkBones = ppkNew;
    m_uiBoneCount = uiCount;
}

void NiSkinInstance::SetSkinData(NiSkinData* pkSkinData) {
    m_spSkinData = pkSkinData;
    const std::uint32_t uiCount = pkSkinData ? pkSkinData->GetBoneCount() : 0;
    if (uiCount == m_uiBoneCount) {
        return;
    }
    NiAVObject** ppkNew = ni_skin_instance::AllocBoneSlots(uiCount);
    std::copy_n(m_ppkBones, std::min(uiCount, m_uiBoneCount), ppkNew);
    NiFree(m_ppkBones);
    m_ppkBones = ppkNew;
    m_uiBoneCount = uiCount;
}

bool NiSkinInstance::SetBone(std::uint32_t uiBone, NiAVObject* pkBone) {
    if (uiBone >= m_uiBoneCount) {
        return false;
    }
    m_ppkBones[uiBone] = pkBone;
    return true;
}

// -------------------------------------------------------------- rendering

bool NiSkinInstance::HasVertexData(std::uint32_t uiKind) const {
    const NiSkinPartition* pkPartition = m_spSkinPartition;
    const NiSkinPartition::Partition* pkFirst =
        pkPartition && pkPartition->GetPartitionCount() > 0 ? pkPartition->GetPartitions() : nullptr;
    switch (uiKind) {
        case NiGeometryData::INPUT_BLEND_WEIGHTS:
            return pkPartition != nullptr;
        case NiGeometryData::INPUT_BLEND_INDICES:
            return pkFirst && pkFirst->m_usBones > NiSkinPartition::MAX_BONES_PER_VERTEX;
        default:
            return pkFirst && pkFirst->m_pkBuffData && pkFirst->m_pkBuffData->HasVertexData(uiKind);
    }
}

bool NiSkinInstance::GetBoneWorldMatrix(std::uint32_t uiBone, NiTransform& kMatrix) const {
    const NiAVObject* pkBone = GetBone(uiBone);
    if (!pkBone || !m_spSkinData || uiBone >= m_spSkinData->GetBoneCount()) {
        return false;
    }
    kMatrix = pkBone->GetWorldTransform() * m_spSkinData->GetBoneData()[uiBone].m_kSkinToBone;
    return true;
}

void NiSkinInstance::UpdateModelBound(NiBound& kBound) const {
    kBound = NiBound();
    const std::uint32_t uiBones = m_spSkinData ? std::min(m_uiBoneCount, m_spSkinData->GetBoneCount()) : 0;
    if (uiBones == 0 || !m_pkRootParent || !m_ppkBones[0]) {
        return;
    }
    const NiSkinData::BoneData* pkBoneData = m_spSkinData->GetBoneData();
    NiBound kBones;
    kBones.Update(pkBoneData[0].m_kBound, m_ppkBones[0]->GetWorldTransform());
    for (std::uint32_t i = 1; i < uiBones; ++i) {
        const NiAVObject* pkBone = m_ppkBones[i];
        if (!pkBone || !pkBone->GetSelectiveUpdate()) {
            continue;
        }
        NiBound kBone;
        kBone.Update(pkBoneData[i].m_kBound, pkBone->GetWorldTransform());
        kBones.Merge(kBone);
    }
    const NiTransform kWorldToSkin =
        m_spSkinData->GetRootParentToSkin() * m_pkRootParent->GetWorldTransform().Invert();
    kBound.Update(kBones, kWorldToSkin);
}

// ---------------------------------------------------------------- cloning

NiObject* NiSkinInstance::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiSkinInstance;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiSkinInstance::CopyMembers(NiSkinInstance* pkDest, NiCloningProcess& kCloning) {
    RegisterClone(kCloning, pkDest);
    pkDest->m_spSkinData = m_spSkinData;
    pkDest->m_spSkinPartition = m_spSkinPartition;
    pkDest->m_pkRootParent = ni_skin_instance::CloneOrSame(kCloning, m_pkRootParent);
    pkDest->AllocateBones(m_uiBoneCount);
    for (std::uint32_t i = 0; i < m_uiBoneCount; ++i) {
        pkDest->m_ppkBones[i] = ni_skin_instance::CloneOrSame(kCloning, m_ppkBones[i]);
    }
}

// -------------------------------------------------------------- streaming

void NiSkinInstance::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    kStream.ReadLinkID();  // skin data
    if (kStream.GetFileVersion() >= ni_skin_instance::SKIN_PARTITION_ON_INSTANCE) {
        kStream.ReadLinkID();  // skin partition
    }
    kStream.ReadLinkID();           // root parent
    kStream.ReadMultipleLinkIDs();  // bones
}

void NiSkinInstance::LinkObject(NiStream& kStream) {
    NiObject::LinkObject(kStream);
    m_spSkinData = kStream.GetLinkedObject<NiSkinData>();
    if (kStream.GetFileVersion() >= ni_skin_instance::SKIN_PARTITION_ON_INSTANCE) {
        m_spSkinPartition = kStream.GetLinkedObject<NiSkinPartition>();
    }
    m_pkRootParent = kStream.GetLinkedObject<NiAVObject>();
    const std::uint32_t uiCount = kStream.GetNumberOfLinkIDs();
    AllocateBones(uiCount);
    for (std::uint32_t i = 0; i < uiCount && !kStream.HasLoadFailed(); ++i) {
        m_ppkBones[i] = kStream.GetLinkedObject<NiAVObject>();
    }
}

void NiSkinInstance::AfterLink(NiStream& kStream) {
    NiObject::AfterLink(kStream);
    if (kStream.GetFileVersion() < ni_skin_instance::SKIN_PARTITION_ON_INSTANCE && m_spSkinData &&
        m_spSkinData->GetSkinPartition()) {
        m_spSkinPartition = m_spSkinData->GetSkinPartition();
        m_spSkinData->SetSkinPartition(nullptr);
    }
    if (const char* pcFault = CheckLinked(kStream)) {
        kStream.SetLoadFailed("skin instance: %s", pcFault);
    }
}

const char* NiSkinInstance::CheckLinked(NiStream& kStream) const {
    if (!m_spSkinData) {
        return "no skin data";
    }
    if (m_uiBoneCount == 0) {
        return "no bones";
    }
    if (m_uiBoneCount != m_spSkinData->GetBoneCount()) {
        return "bone count differs from the skin data's";
    }
    if (!m_pkRootParent) {
        return "no root parent";
    }
    if (m_spSkinPartition && !m_spSkinPartition->AreBonesBelow(m_uiBoneCount)) {
        return "partition names a bone the skin data lacks";
    }
    if (!kStream.IsHeldByTopObject(m_pkRootParent)) {
        return "root parent is not part of the loaded scene";
    }
    for (std::uint32_t i = 0; i < m_uiBoneCount; ++i) {
        if (!m_ppkBones[i]) {
            return "missing bone";
        }
        if (!kStream.IsHeldByTopObject(m_ppkBones[i])) {
            return "bone is not part of the loaded scene";
        }
    }
    return nullptr;
}

bool NiSkinInstance::RegisterStreamables(NiStream& kStream) {
    if (!NiObject::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_spSkinData) {
        m_spSkinData->RegisterStreamables(kStream);
    }
    if (m_spSkinPartition) {
        m_spSkinPartition->RegisterStreamables(kStream);
    }
    if (m_pkRootParent) {
        m_pkRootParent->RegisterStreamables(kStream);
    }
    for (std::uint32_t i = 0; i < m_uiBoneCount; ++i) {
        if (m_ppkBones[i]) {
            m_ppkBones[i]->RegisterStreamables(kStream);
        }
    }
    return true;
}

void NiSkinInstance::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    kStream.SaveLinkID(m_spSkinData);
    kStream.SaveLinkID(m_spSkinPartition);
    kStream.SaveLinkID(m_pkRootParent);
    const std::uint32_t uiCount = m_spSkinData ? m_spSkinData->GetBoneCount() : 0;
    NiStreamSaveBinary(kStream, uiCount);
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        kStream.SaveLinkID(GetBone(i));
    }
}

bool NiSkinInstance::IsEqual(NiObject* pkObject) {
    if (!NiObject::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiSkinInstance*>(pkObject);
    if ((m_spSkinData == nullptr) != (pkOther->m_spSkinData == nullptr) ||
        (m_spSkinData && !m_spSkinData->IsEqual(pkOther->m_spSkinData))) {
        return false;
    }
    if (m_spSkinPartition) {
        return m_spSkinPartition->IsEqual(pkOther->m_spSkinPartition);
    }
    return pkOther->m_spSkinPartition == nullptr;
}

void NiSkinInstance::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiSkinInstance::ms_RTTI.GetName()));
    if (m_pkRootParent) {
        pkStrings->Add(NiGetViewerStringText("Root Parent", m_pkRootParent->GetName()));
    }
    if (!m_spSkinData) {
        return;
    }
    pkStrings->Add(NiGetViewerStringUnsigned("Hardware partitions",
                                             m_spSkinPartition ? m_spSkinPartition->GetPartitionCount() : 0));
    const std::uint32_t uiCount = std::min(m_uiBoneCount, m_spSkinData->GetBoneCount());
    pkStrings->Add(NiGetViewerStringUnsigned("Bone Count", m_spSkinData->GetBoneCount()));
    std::vector<const char*> kNames;
    kNames.reserve(uiCount);
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        const char* pcName = m_ppkBones[i] ? m_ppkBones[i]->GetName().c_str() : nullptr;
        kNames.push_back(pcName ? pcName : "<noname>");
    }
    std::sort(kNames.begin(), kNames.end(),
              [](const char* pcA, const char* pcB) { return std::strcmp(pcA, pcB) < 0; });
    char acLabel[16];
    for (std::uint32_t i = 0; i < kNames.size(); ++i) {
        std::snprintf(acLabel, sizeof(acLabel), "  %3u", i);
        pkStrings->Add(NiGetViewerStringText(acLabel, kNames[i]));
    }
}
