#include "tools/nif/geometry_records.h"

#include "tools/nif/test_named_object.h"

namespace nif_geometry_records {

void WriteOptionalFloats(NifRecordWriter& kRecord, const std::vector<float>& kFloats) {
    kRecord.U8(kFloats.empty() ? 0 : 1);
    kRecord.F32s(kFloats);
}

}  // namespace nif_geometry_records

void NifWriteGeometryDataFields(NifRecordWriter& kRecord, const NifFixtureWriter& kFile,
                                const NifGeometryDataFields& kFields) {
    using nif_geometry_records::WriteOptionalFloats;
    kRecord.U32(kFields.m_uiGroup);  // the object part before 10.1.0.114, the data's own after it
    kRecord.U16(kFields.m_usVertices);
    kRecord.U8(kFields.m_ucKeepFlags);
    kRecord.U8(kFields.m_ucCompressFlags);
    WriteOptionalFloats(kRecord, kFields.m_kPositions);
    kRecord.U16(kFields.m_usDataFlags);
    WriteOptionalFloats(kRecord, kFields.m_kNormals);
    kRecord.F32s(kFields.m_afBound);
    WriteOptionalFloats(kRecord, kFields.m_kColors);
    kRecord.F32s(kFields.m_kTextures);
    kRecord.U16(kFields.m_usDirtyFlags);
    if (kFile.GetVersion() >= NifVersion(10, 3, 0, 7)) {
        kRecord.U32(kFields.m_uiAdditionalLink);
    }
}

void NifWriteTriShapeDataFields(NifRecordWriter& kRecord, std::uint16_t usTriangles,
                                std::uint32_t uiIndexCount, const std::vector<std::uint16_t>& kIndices,
                                const std::vector<std::vector<std::uint16_t>>& kGroups) {
    kRecord.U16(usTriangles);
    kRecord.U32(uiIndexCount);
    kRecord.U8(kIndices.empty() ? 0 : 1);
    kRecord.U16s(kIndices);
    kRecord.U16(static_cast<std::uint16_t>(kGroups.size()));
    for (const auto& kGroup : kGroups) {
        kRecord.U16(static_cast<std::uint16_t>(kGroup.size()));
        kRecord.U16s(kGroup);
    }
}

void NifWriteTriStripsDataFields(NifRecordWriter& kRecord, std::uint16_t usTriangles,
                                 const std::vector<std::uint16_t>& kLengths,
                                 const std::vector<std::uint16_t>& kPoints) {
    kRecord.U16(usTriangles);
    kRecord.U16(static_cast<std::uint16_t>(kLengths.size()));
    if (kLengths.empty()) {
        return;
    }
    kRecord.U16s(kLengths);
    kRecord.U8(kPoints.empty() ? 0 : 1);
    kRecord.U16s(kPoints);
}

std::vector<std::uint8_t> NifWriteAdditionalGeometryData(const NifFixtureWriter& kFile,
                                                         std::uint16_t usVertices,
                                                         const std::vector<NifDataStream>& kStreams,
                                                         const std::vector<NifDataBlock>& kBlocks) {
    NifRecordWriter kRecord = kFile.Record();
    NifWriteGroupID(kRecord, kFile);
    kRecord.U16(usVertices);
    kRecord.U32(static_cast<std::uint32_t>(kStreams.size()));
    for (const NifDataStream& k : kStreams) {
        kRecord.U32(k.m_uiType).U32(k.m_uiUnitSize).U32(k.m_uiTotalSize).U32(k.m_uiStride);
        kRecord.U32(k.m_uiBlockIndex).U32(k.m_uiBlockOffset).U8(k.m_ucFlags);
    }
    kRecord.U32(static_cast<std::uint32_t>(kBlocks.size()));
    for (const NifDataBlock& kBlock : kBlocks) {
        kRecord.U8(kBlock.m_bPresent ? 1 : 0);
        if (!kBlock.m_bPresent) {
            continue;
        }
        kRecord.U32(kBlock.m_uiSize);
        kRecord.U32(static_cast<std::uint32_t>(kBlock.m_kSections.size()));
        for (const NifDataSection& kSection : kBlock.m_kSections) {
            kRecord.U32(kSection.m_uiOffset);
        }
        for (const NifDataSection& kSection : kBlock.m_kSections) {
            kRecord.U32(static_cast<std::uint32_t>(kSection.m_kComponentSizes.size()));
            kRecord.U32s(kSection.m_kComponentSizes);
            kRecord.Bytes(kSection.m_kRecords.data(), kSection.m_kRecords.size());
        }
    }
    return kRecord.Data();
}

void NifWriteGeometryFields(NifRecordWriter& kRecord, NifFixtureWriter& kFile,
                            const NifGeometryFields& kFields) {
    kRecord.U32(kFields.m_uiDataLink);
    kRecord.U32(kFields.m_uiSkinLink);
    if (kFile.GetVersion() >= NifVersion(20, 2, 0, 5)) {
        kRecord.U32(static_cast<std::uint32_t>(kFields.m_kMaterials.size()));
        for (const auto& [kName, uiExtra] : kFields.m_kMaterials) {
            kRecord.U32(kName.empty() ? 0xFFFFFFFFu : kFile.AddString(kName));
            kRecord.U32(uiExtra);
        }
        kRecord.U32(kFields.m_uiActiveMaterial);
    } else {
        kRecord.U8(kFields.m_kShaderName.empty() ? 0 : 1);
        if (!kFields.m_kShaderName.empty()) {
            NifWriteName(kRecord, kFile, kFields.m_kShaderName.c_str());
            kRecord.U32(kFields.m_uiShaderExtraData);
        }
    }
    if (kFile.GetVersion() >= NifVersion(20, 2, 0, 7)) {
        kRecord.U8(kFields.m_ucRecheck);
    }
}

std::vector<std::uint8_t> NifWriteGeometry(NifFixtureWriter& kFile, const char* pcName,
                                           const NifGeometryFields& kFields, const NifAVObjectFields& kAV) {
    NifRecordWriter kRecord = NifNamedRecord(kFile, pcName);
    NifWriteAVObjectFields(kRecord, kAV);
    NifWriteGeometryFields(kRecord, kFile, kFields);
    return kRecord.Data();
}
