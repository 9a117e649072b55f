#include "tools/nif/skin_records.h"

#include "tools/nif/test_named_object.h"

namespace nif_skin_records {

void WriteTransform(NifRecordWriter& kRecord, const float (&afRotate)[9], const float (&afTranslate)[3],
                    float fScale) {
    kRecord.F32s(afRotate);
    kRecord.F32s(afTranslate);
    kRecord.F32(fScale);
}

}  // namespace nif_skin_records

std::vector<std::uint8_t> NifWriteSkinData(const NifFixtureWriter& kFile, const NifSkinDataFields& kFields) {
    NifRecordWriter kRecord = kFile.Record();
    NifWriteGroupID(kRecord, kFile);
    nif_skin_records::WriteTransform(kRecord, kFields.m_afRotate, kFields.m_afTranslate, kFields.m_fScale);
    kRecord.U32(static_cast<std::uint32_t>(kFields.m_iBoneCount >= 0 ? kFields.m_iBoneCount
                                                                     : kFields.m_kBones.size()));
    if (kFile.GetVersion() < NifVersion(10, 1, 0, 101)) {
        kRecord.U32(kFields.m_uiLegacyPartitionLink);
    }
    kRecord.U8(kFields.m_bHasWeights ? 1 : 0);
    for (const NifSkinBone& kBone : kFields.m_kBones) {
        nif_skin_records::WriteTransform(kRecord, kBone.m_afRotate, kBone.m_afTranslate, kBone.m_fScale);
        kRecord.F32s(kBone.m_afCenter);
        kRecord.F32(kBone.m_fRadius);
        kRecord.U16(static_cast<std::uint16_t>(kBone.m_iWeightCount >= 0 ? kBone.m_iWeightCount
                                                                         : kBone.m_kWeights.size()));
        if (kFields.m_bHasWeights) {
            for (const auto& kWeight : kBone.m_kWeights) {
                kRecord.U16(kWeight.first).F32(kWeight.second);
            }
        }
    }
    return kRecord.Data();
}

std::vector<std::uint8_t> NifWriteSkinInstance(const NifFixtureWriter& kFile, std::uint32_t uiDataLink,
                                               std::uint32_t uiPartitionLink, std::uint32_t uiRootLink,
                                               const std::vector<std::uint32_t>& kBoneLinks) {
    NifRecordWriter kRecord = kFile.Record();
    NifWriteGroupID(kRecord, kFile);
    kRecord.U32(uiDataLink);
    if (kFile.GetVersion() >= NifVersion(10, 1, 0, 101)) {
        kRecord.U32(uiPartitionLink);
    }
    kRecord.U32(uiRootLink);
    kRecord.U32(static_cast<std::uint32_t>(kBoneLinks.size()));
    kRecord.U32s(kBoneLinks);
    return kRecord.Data();
}

std::vector<std::uint8_t> NifWriteSkinPartition(const NifFixtureWriter& kFile,
                                                const std::vector<NifSkinPartitionFields>& kParts) {
    NifRecordWriter kRecord = kFile.Record();
    NifWriteGroupID(kRecord, kFile);
    kRecord.U32(static_cast<std::uint32_t>(kParts.size()));
    for (const NifSkinPartitionFields& kPart : kParts) {
        kRecord.U16(kPart.m_usVertices)
            .U16(kPart.m_usTriangles)
            .U16(static_cast<std::uint16_t>(kPart.m_kBones.size()))
            .U16(static_cast<std::uint16_t>(kPart.m_kStripLengths.size()))
            .U16(kPart.m_usBonesPerVertex);
        kRecord.U16s(kPart.m_kBones);
        kRecord.U8(kPart.m_kVertexMap.empty() ? 0 : 1);
        kRecord.U16s(kPart.m_kVertexMap);
        kRecord.U8(kPart.m_kWeights.empty() ? 0 : 1);
        kRecord.F32s(kPart.m_kWeights);
        kRecord.U16s(kPart.m_kStripLengths);
        kRecord.U8(kPart.m_kIndices.empty() ? 0 : 1);
        kRecord.U16s(kPart.m_kIndices);
        kRecord.U8(kPart.m_kPalette.empty() ? 0 : 1);
        kRecord.U8s(kPart.m_kPalette);
    }
    return kRecord.Data();
}
