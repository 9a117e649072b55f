// Field writers of the scene-graph records (named objects, scene objects,
// nodes, properties, effects) for tests and fuzz seeds. Each returns or
// extends a record writer with the file's byte order; the fields follow the
// file version where the layout changed.
#pragma once

#include "tools/nif/nif_fixture_writer.h"

#include <cstdint>
#include <vector>

constexpr std::uint32_t NIF_NULL_LINK = 0xFFFFFFFFu;

// A record that begins with the named-object part.
NifRecordWriter NifNamedRecord(NifFixtureWriter& kFile, const char* pcName,
                               const std::vector<std::uint32_t>& kExtraLinks = {},
                               std::uint32_t uiControllerLink = NIF_NULL_LINK);

// The scene-object part that follows the named-object part.
struct NifAVObjectFields {
    std::uint16_t m_usFlags = 0x0010;
    float m_afTranslate[3] = {0.0f, 0.0f, 0.0f};
    float m_afRotate[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    float m_fScale = 1.0f;
    // Written in this order (the saved list runs from tail to head).
    std::vector<std::uint32_t> m_kPropertyLinks;
    std::uint32_t m_uiCollisionLink = NIF_NULL_LINK;
};
void NifWriteAVObjectFields(NifRecordWriter& kRecord, const NifAVObjectFields& kFields);

// The node part that follows the scene-object part.
void NifWriteNodeFields(NifRecordWriter& kRecord, const std::vector<std::uint32_t>& kChildLinks,
                        const std::vector<std::uint32_t>& kEffectLinks = {});

// A whole node record: named part, scene-object part and node part.
std::vector<std::uint8_t> NifWriteNode(NifFixtureWriter& kFile, const char* pcName,
                                       const std::vector<std::uint32_t>& kChildLinks,
                                       const NifAVObjectFields& kFields = {},
                                       const std::vector<std::uint32_t>& kEffectLinks = {});

// The dynamic-effect part that follows the scene-object part (the switch
// byte only from 10.1.0.102 on).
void NifWriteDynamicEffectFields(NifRecordWriter& kRecord, const NifFixtureWriter& kFile, bool bSwitch,
                                 const std::vector<std::uint32_t>& kNodeLinks);
