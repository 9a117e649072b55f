// Field writers of the geometry records (vertex data and its kinds, extra
// vertex streams, geometry objects) for tests and fuzz seeds. The fields
// follow the file version where the layout changed.
#pragma once

#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/scene_records.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The vertex-data part of a record (the object part with its group id
// included). An empty array is written as absent; the texture coordinates
// are written as they stand (sets x vertices x 2 floats).
struct NifGeometryDataFields {
    std::uint32_t m_uiGroup = 0;
    std::uint16_t m_usVertices = 0;
    std::uint8_t m_ucKeepFlags = 0;
    std::uint8_t m_ucCompressFlags = 0;
    std::vector<float> m_kPositions;
    std::uint16_t m_usDataFlags = 0;
    std::vector<float> m_kNormals;
    float m_afBound[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<float> m_kColors;
    std::vector<float> m_kTextures;
    std::uint16_t m_usDirtyFlags = 0;
    std::uint32_t m_uiAdditionalLink = NIF_NULL_LINK;
};
void NifWriteGeometryDataFields(NifRecordWriter& kRecord, const NifFixtureWriter& kFile,
                                const NifGeometryDataFields& kFields);

// Triangle-list part: triangle count, index count, the indices (absent when
// empty) and the vertex-index groups.
void NifWriteTriShapeDataFields(NifRecordWriter& kRecord, std::uint16_t usTriangles,
                                std::uint32_t uiIndexCount, const std::vector<std::uint16_t>& kIndices,
                                const std::vector<std::vector<std::uint16_t>>& kGroups = {});
// Strip part: triangle count, strip lengths and the strip indices (absent
// when empty).
void NifWriteTriStripsDataFields(NifRecordWriter& kRecord, std::uint16_t usTriangles,
                                 const std::vector<std::uint16_t>& kLengths,
                                 const std::vector<std::uint16_t>& kPoints);

struct NifDataStream {
    std::uint32_t m_uiType = 0;
    std::uint32_t m_uiUnitSize = 0;
    std::uint32_t m_uiTotalSize = 0;
    std::uint32_t m_uiStride = 0;
    std::uint32_t m_uiBlockIndex = 0;
    std::uint32_t m_uiBlockOffset = 0;
    std::uint8_t m_ucFlags = 2;
};
struct NifDataSection {
    std::uint32_t m_uiOffset = 0;
    std::vector<std::uint32_t> m_kComponentSizes;
    std::vector<std::uint8_t> m_kRecords;  // written as they stand
};
struct NifDataBlock {
    bool m_bPresent = true;
    std::uint32_t m_uiSize = 0;
    std::vector<NifDataSection> m_kSections;
};
std::vector<std::uint8_t> NifWriteAdditionalGeometryData(const NifFixtureWriter& kFile,
                                                         std::uint16_t usVertices,
                                                         const std::vector<NifDataStream>& kStreams,
                                                         const std::vector<NifDataBlock>& kBlocks);

// The geometry-object part after the scene-object part. From 20.2.0.5 the
// material list (name, extra data) and active index; before it the
// has-shader byte and, when a shader name is given, the name and extra data.
// The recheck byte from 20.2.0.7.
struct NifGeometryFields {
    std::uint32_t m_uiDataLink = NIF_NULL_LINK;
    std::uint32_t m_uiSkinLink = NIF_NULL_LINK;
    std::vector<std::pair<std::string, std::uint32_t>> m_kMaterials;
    std::uint32_t m_uiActiveMaterial = 0xFFFFFFFFu;
    std::string m_kShaderName;  // older files; empty writes no shader
    std::uint32_t m_uiShaderExtraData = 0;
    std::uint8_t m_ucRecheck = 1;
};
void NifWriteGeometryFields(NifRecordWriter& kRecord, NifFixtureWriter& kFile,
                            const NifGeometryFields& kFields);
// A whole geometry record: named part, scene-object part, geometry part.
std::vector<std::uint8_t> NifWriteGeometry(NifFixtureWriter& kFile, const char* pcName,
                                           const NifGeometryFields& kFields,
                                           const NifAVObjectFields& kAV = {});
