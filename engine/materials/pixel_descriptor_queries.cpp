// The slot queries of the standard pixel-program descriptor: which maps are
// present, their ordinals among the present maps, the UV outputs that carry
// them, and the sampler and texture-transform names of each slot.
#include "engine/materials/program_descriptors.h"

namespace pixel_descriptor_queries {

using Pixel = NiStandardPixelProgramDescriptor;

// Presence bits of slots 0-12 in word 1 (slot + 7).
constexpr std::uint32_t FIRST_PRESENCE_BIT = 7;
constexpr NiProgramDescriptorField DECAL_COUNT_FIELD = {"DECALMAPCOUNT", 0, 20, 3};
constexpr std::uint32_t MAX_MAP_ENTRIES = 12;

struct SlotNames {
    const char* m_pcSampler;
    std::uint32_t m_uiInstance;
    std::uint32_t m_uiTransformMapping;
};

// Sampler name and instance, texture-transform constant id; by slot.
const SlotNames g_akSlotNames[Pixel::SLOT_COUNT] = {
    {"Parallax", 0, 92}, {"Base", 0, 37},   {"Normal", 0, 88}, {"Dark", 0, 41},
    {"Detail", 0, 45},   {"Bump", 0, 57},   {"Gloss", 0, 49},  {"Glow", 0, 53},
    {"Shader", 0, 65},   {"Shader", 1, 65}, {"Shader", 2, 65}, {"Shader", 3, 65},
    {"Shader", 4, 65},   {"Decal", 0, 61},  {"Decal", 1, 61},  {"Decal", 2, 61},
};

}  // namespace pixel_descriptor_queries

namespace pdq = pixel_descriptor_queries;

bool NiStandardPixelProgramDescriptor::IsSlotPresent(std::uint32_t uiSlot) const {
    if (uiSlot < SLOT_DECAL0) {
        return (m_auiWords[0] >> (pdq::FIRST_PRESENCE_BIT + uiSlot)) & 1u;
    }
    if (uiSlot < SLOT_COUNT) {
        return NiGetDescriptorField(m_auiWords, pdq::DECAL_COUNT_FIELD) > uiSlot - SLOT_DECAL0;
    }
    return false;
}

std::uint32_t NiStandardPixelProgramDescriptor::GetMapCount() const {
    std::uint32_t uiCount = NiGetDescriptorField(m_auiWords, pdq::DECAL_COUNT_FIELD);
    for (std::uint32_t uiSlot = 0; uiSlot < SLOT_DECAL0; ++uiSlot) {
        uiCount += IsSlotPresent(uiSlot) ? 1 : 0;
    }
    return uiCount;
}

int NiStandardPixelProgramDescriptor::GetUVSetForOrdinal(std::uint32_t uiOrdinal) const {
    return uiOrdinal < UVSET_MAP_COUNT ? static_cast<int>(GetUVSetForMap(uiOrdinal)) : -1;
}

std::uint32_t NiStandardPixelProgramDescriptor::GetLargestUVOutputPlusOne() const {
    std::uint32_t uiMaps = GetMapCount();
    if (uiMaps > pdq::MAX_MAP_ENTRIES) {
        uiMaps = pdq::MAX_MAP_ENTRIES;
    }
    std::uint32_t uiLargest = 0;
    for (std::uint32_t i = 0; i < uiMaps; ++i) {
        const std::uint32_t uiOutput = GetUVSetForMap(i) + 1;
        uiLargest = uiOutput > uiLargest ? uiOutput : uiLargest;
    }
    return uiLargest;
}

int NiStandardPixelProgramDescriptor::GetSlotOrdinal(std::uint32_t uiSlot) const {
    int iPresent = 0;
    for (std::uint32_t s = 0; s <= uiSlot && s < SLOT_COUNT; ++s) {
        iPresent += IsSlotPresent(s) ? 1 : 0;
    }
    return iPresent - 1;
}

int NiStandardPixelProgramDescriptor::GetSlotUVOutput(std::uint32_t uiSlot) const {
    const int iOrdinal = GetSlotOrdinal(uiSlot);
    return iOrdinal < 0 ? -1 : GetUVSetForOrdinal(static_cast<std::uint32_t>(iOrdinal));
}

bool NiStandardPixelProgramDescriptor::GetSamplerName(std::uint32_t uiKind, NiSharedString& kName,
                                                      std::uint32_t& uiInstance) {
    if (uiKind < SLOT_COUNT) {
        kName = pdq::g_akSlotNames[uiKind].m_pcSampler;
        uiInstance = pdq::g_akSlotNames[uiKind].m_uiInstance;
        return true;
    }
    const char* pcName = nullptr;
    std::uint32_t uiFirst = 0;
    if (uiKind >= SAMPLER_SPOT_SHADOW0 && uiKind < SAMPLER_KIND_COUNT) {
        pcName = "SpotShadow";
        uiFirst = SAMPLER_SPOT_SHADOW0;
    } else if (uiKind >= SAMPLER_POINT_SHADOW0 && uiKind < SAMPLER_SPOT_SHADOW0) {
        pcName = "PointShadow";
        uiFirst = SAMPLER_POINT_SHADOW0;
    } else if (uiKind >= SAMPLER_DIR_SHADOW0 && uiKind < SAMPLER_POINT_SHADOW0) {
        pcName = "DirShadow";
        uiFirst = SAMPLER_DIR_SHADOW0;
    } else {
        return false;
    }
    kName = pcName;
    uiInstance = uiKind - uiFirst;
    return true;
}

bool NiStandardPixelProgramDescriptor::GetTextureTransformConstant(std::uint32_t uiSlot,
                                                                   std::uint32_t& uiMapping,
                                                                   std::uint32_t& uiInstance) {
    if (uiSlot >= SLOT_COUNT) {
        return false;
    }
    uiMapping = pdq::g_akSlotNames[uiSlot].m_uiTransformMapping;
    uiInstance = pdq::g_akSlotNames[uiSlot].m_uiInstance;
    return true;
}
