// Field writers of the skinning records (skin instance, skin data, skin
// partition) for tests and fuzz seeds, in the layout of the file's version.
#pragma once

#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/scene_records.h"

#include <cstdint>
#include <utility>
#include <vector>

struct NifSkinBone {
    // Skin-to-bone rotation (row by row), translation and scale.
    float m_afRotate[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    float m_afTranslate[3] = {0.0f, 0.0f, 0.0f};
    float m_fScale = 1.0f;
    float m_afCenter[3] = {0.0f, 0.0f, 0.0f};
    float m_fRadius = 1.0f;
    // Written when the data has weights; m_iWeightCount (when not -1) overrides the count
    // (for files that promise more pairs than they hold).
    std::vector<std::pair<std::uint16_t, float>> m_kWeights;
    std::int32_t m_iWeightCount = -1;
};

struct NifSkinDataFields {
    float m_afRotate[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    float m_afTranslate[3] = {0.0f, 0.0f, 0.0f};
    float m_fScale = 1.0f;
    bool m_bHasWeights = true;
    // Files older than 10.1.0.101 carry the partition link here.
    std::uint32_t m_uiLegacyPartitionLink = NIF_NULL_LINK;
    std::vector<NifSkinBone> m_kBones;
    // When not -1, the bone count written instead of the number of bones.
    std::int64_t m_iBoneCount = -1;
};
std::vector<std::uint8_t> NifWriteSkinData(const NifFixtureWriter& kFile, const NifSkinDataFields& kFields);

// The partition link is written from 10.1.0.101 on.
std::vector<std::uint8_t> NifWriteSkinInstance(const NifFixtureWriter& kFile, std::uint32_t uiDataLink,
                                               std::uint32_t uiPartitionLink, std::uint32_t uiRootLink,
                                               const std::vector<std::uint32_t>& kBoneLinks);

struct NifSkinPartitionFields {
    std::uint16_t m_usVertices = 0;
    std::uint16_t m_usTriangles = 0;
    std::uint16_t m_usBonesPerVertex = 0;
    std::vector<std::uint16_t> m_kBones;
    std::vector<std::uint16_t> m_kVertexMap;  // empty: flag 0
    std::vector<float> m_kWeights;            // empty: flag 0
    std::vector<std::uint16_t> m_kStripLengths;
    std::vector<std::uint16_t> m_kIndices;  // empty: flag 0
    std::vector<std::uint8_t> m_kPalette;   // empty: flag 0
};
std::vector<std::uint8_t> NifWriteSkinPartition(const NifFixtureWriter& kFile,
                                                const std::vector<NifSkinPartitionFields>& kParts);
