#include "engine/main/skin_data.h"

#include "engine/main/engine_arrays.h"
#include "engine/main/skin_partition.h"
#include "engine/main/stream.h"
#include "engine/system/raw_alloc.h"

#include <algorithm>
#include <new>

NiImplementRTTI(NiSkinData, NiObject);
NiImplementCreateObject(NiSkinData);

namespace ni_skin_data {

// The files carry partitions on the skin data before this version.
constexpr std::uint32_t SKIN_PARTITION_ON_INSTANCE = NiPackVersion(10, 1, 0, 101);
// Rotation, translation, scale, bound centre and radius, weight count.
constexpr std::uint64_t MIN_BONE_BYTES = 17 * 4 + 2;
constexpr std::uint64_t WEIGHT_BYTES = 2 + 4;

void LoadTransform(NiStream& kStream, NiTransform& kTransform) {
    kTransform.m_Rotate.LoadBinary(kStream);
    kTransform.m_Translate.LoadBinary(kStream);
    NiStreamLoadBinary(kStream, kTransform.m_fScale);
}

void SaveTransform(NiStream& kStream, const NiTransform& kTransform) {
    kTransform.m_Rotate.SaveBinary(kStream);
    kTransform.m_Translate.SaveBinary(kStream);
    NiStreamSaveBinary(kStream, kTransform.m_fScale);
}

NiSkinData::BoneVertData* AllocWeights(std::uint16_t usVerts) {
    return ni_engine_arrays::NewArray<NiSkinData::BoneVertData>(usVerts);
}

}  // namespace ni_skin_data

NiSkinData::NiSkinData() = default;

NiSkinData::~NiSkinData() { FreeBones(); }

void NiSkinData::FreeBoneVertexData() {
    for (std::uint32_t i = 0; i < m_uiBones; ++i) {
        NiFree(m_pkBoneData[i].m_pkBoneVertData);
        m_pkBoneData[i].m_pkBoneVertData = nullptr;
    }
}

void NiSkinData::FreeBones() {
    FreeBoneVertexData();
    delete[] m_pkBoneData;
    m_pkBoneData = nullptr;
    m_uiBones = 0;
}

void NiSkinData::SetBoneCount(std::uint32_t uiBones) {
    FreeBones();
    if (uiBones > 0) {
        m_pkBoneData = new BoneData[uiBones];
        m_uiBones = uiBones;
    }
}

bool NiSkinData::SetBoneVertData(std::uint32_t uiBone, std::uint16_t usVerts,
                                 const BoneVertData* pkVertData) {
    if (uiBone >= m_uiBones) {
        return false;
    }
    BoneData& kBone = m_pkBoneData[uiBone];
    BoneVertData* pkCopy = pkVertData ? ni_skin_data::AllocWeights(usVerts) : nullptr;
    if (pkCopy) {
        std::copy_n(pkVertData, usVerts, pkCopy);
    }
    NiFree(kBone.m_pkBoneVertData);
    kBone.m_pkBoneVertData = pkCopy;
    kBone.m_usVerts = usVerts;
    return true;
}

NiSkinPartition* NiSkinData::GetSkinPartition() const { return m_spSkinPartition; }

void NiSkinData::SetSkinPartition(NiSkinPartition* pkPartition) { m_spSkinPartition = pkPartition; }

bool NiSkinData::AreVertexIndicesBelow(std::uint32_t uiVertices) const {
    for (std::uint32_t i = 0; i < m_uiBones; ++i) {
        const BoneData& kBone = m_pkBoneData[i];
        if (!kBone.m_pkBoneVertData) {
            continue;
        }
        for (std::uint16_t j = 0; j < kBone.m_usVerts; ++j) {
            if (kBone.m_pkBoneVertData[j].m_usVert >= uiVertices) {
                return false;
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------- streaming

void NiSkinData::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    ni_skin_data::LoadTransform(kStream, m_kRootParentToSkin);
    std::uint32_t uiBones = 0;
    NiStreamLoadBinary(kStream, uiBones);
    if (kStream.GetFileVersion() < ni_skin_data::SKIN_PARTITION_ON_INSTANCE) {
        kStream.ReadLinkID();
    }
    bool bHasWeights = false;
    NiStreamLoadBinary(kStream, bHasWeights);
    if (kStream.HasLoadFailed() ||
        !kStream.CheckBytesLeft(static_cast<std::uint64_t>(uiBones) * ni_skin_data::MIN_BONE_BYTES)) {
        return;
    }
    SetBoneCount(uiBones);
    for (std::uint32_t i = 0; i < uiBones && !kStream.HasLoadFailed(); ++i) {
        BoneData& kBone = m_pkBoneData[i];
        ni_skin_data::LoadTransform(kStream, kBone.m_kSkinToBone);
        kBone.m_kBound.LoadBinary(kStream);
        NiStreamLoadBinary(kStream, kBone.m_usVerts);
        if (!bHasWeights || kBone.m_usVerts == 0) {
            continue;
        }
        if (!kStream.CheckBytesLeft(kBone.m_usVerts * ni_skin_data::WEIGHT_BYTES)) {
            return;
        }
        kBone.m_pkBoneVertData = ni_skin_data::AllocWeights(kBone.m_usVerts);
        for (std::uint16_t j = 0; j < kBone.m_usVerts; ++j) {
            NiStreamLoadBinary(kStream, kBone.m_pkBoneVertData[j].m_usVert);
            NiStreamLoadBinary(kStream, kBone.m_pkBoneVertData[j].m_fWeight);
        }
    }
}

void NiSkinData::LinkObject(NiStream& kStream) {
    NiObject::LinkObject(kStream);
    if (kStream.GetFileVersion() < ni_skin_data::SKIN_PARTITION_ON_INSTANCE) {
        m_spSkinPartition = kStream.GetLinkedObject<NiSkinPartition>();
    }
}

void NiSkinData::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    ni_skin_data::SaveTransform(kStream, m_kRootParentToSkin);
    NiStreamSaveBinary(kStream, m_uiBones);
    // Any bone's weight array counts, not only the first bone's: a first
    // bone that moves no vertex has none, and the weights of the others
    // would be lost. Data without bones says it has no weights.
    bool bHasWeights = false;
    for (std::uint32_t i = 0; i < m_uiBones && !bHasWeights; ++i) {
        bHasWeights = m_pkBoneData[i].m_pkBoneVertData != nullptr;
    }
    NiStreamSaveBinary(kStream, bHasWeights);
    for (std::uint32_t i = 0; i < m_uiBones; ++i) {
        const BoneData& kBone = m_pkBoneData[i];
        ni_skin_data::SaveTransform(kStream, kBone.m_kSkinToBone);
        kBone.m_kBound.SaveBinary(kStream);
        NiStreamSaveBinary(kStream, kBone.m_usVerts);
        if (!bHasWeights) {
            continue;
        }
        // A later bone without its array still owes the file its count of
        // pairs; empty pairs keep the record readable.
        const BoneVertData kEmpty;
        for (std::uint16_t j = 0; j < kBone.m_usVerts; ++j) {
            const BoneVertData& kVert = kBone.m_pkBoneVertData ? kBone.m_pkBoneVertData[j] : kEmpty;
            NiStreamSaveBinary(kStream, kVert.m_usVert);
            NiStreamSaveBinary(kStream, kVert.m_fWeight);
        }
    }
}

bool NiSkinData::IsEqual(NiObject* pkObject) {
    if (!NiObject::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiSkinData*>(pkObject);
    if (m_kRootParentToSkin != pkOther->m_kRootParentToSkin || m_uiBones != pkOther->m_uiBones) {
        return false;
    }
    for (std::uint32_t i = 0; i < m_uiBones; ++i) {
        const BoneData& kA = m_pkBoneData[i];
        const BoneData& kB = pkOther->m_pkBoneData[i];
        if (kA.m_kSkinToBone != kB.m_kSkinToBone || kA.m_kBound != kB.m_kBound ||
            kA.m_usVerts != kB.m_usVerts) {
            return false;
        }
        if ((kA.m_pkBoneVertData == nullptr) != (kB.m_pkBoneVertData == nullptr)) {
            return false;
        }
        if (!kA.m_pkBoneVertData) {
            continue;
        }
        for (std::uint16_t j = 0; j < kA.m_usVerts; ++j) {
            if (kA.m_pkBoneVertData[j].m_usVert != kB.m_pkBoneVertData[j].m_usVert ||
                kA.m_pkBoneVertData[j].m_fWeight != kB.m_pkBoneVertData[j].m_fWeight) {
                return false;
            }
        }
    }
    return true;
}
