#include "engine/materials/standard_material_descriptor.h"

#include <cstring>

// clang-format off
const NiProgramDescriptorField
    NiStandardMaterialDescriptor::ms_akFields[NiStandardMaterialDescriptor::FIELD_COUNT] = {
    {"TRANSFORM", 0, 0, 2},
    {"NORMAL", 0, 2, 2},
    {"SPECULAR", 0, 4, 1},
    {"VERTEXCOLORS", 0, 5, 1},
    {"AMBDIFFEMISSIVE", 0, 6, 2},
    {"LIGHTINGMODE", 0, 8, 1},
    {"APPLYMODE", 0, 9, 1},
    {"FOGTYPE", 0, 10, 2},
    {"UVSETCOUNT", 0, 12, 3},
    {"PARALLAXMAPCOUNT", 0, 15, 1},
    {"BASEMAPCOUNT", 0, 16, 1},
    {"NORMALMAPCOUNT", 0, 17, 1},
    {"NORMALMAPTYPE", 0, 18, 2},
    {"DARKMAPCOUNT", 0, 20, 1},
    {"DETAILMAPCOUNT", 0, 21, 1},
    {"BUMPMAPCOUNT", 0, 22, 1},
    {"GLOSSMAPCOUNT", 0, 23, 1},
    {"GLOWMAPCOUNT", 0, 24, 1},
    {"ENVMAPTYPE", 0, 25, 3},
    {"CUSTOMMAP00COUNT", 0, 28, 1},
    {"CUSTOMMAP01COUNT", 0, 29, 1},
    {"CUSTOMMAP02COUNT", 0, 30, 1},
    {"CUSTOMMAP03COUNT", 0, 31, 1},
    {"CUSTOMMAP04COUNT", 1, 0, 1},
    {"DECALMAPCOUNT", 1, 1, 2},
    {"PERVERTEXLIGHTING", 1, 3, 1},
    {"POINTLIGHTCOUNT", 1, 4, 4},
    {"SPOTLIGHTCOUNT", 1, 8, 4},
    {"DIRLIGHTCOUNT", 1, 12, 4},
    {"SHADOWMAPFORLIGHT", 1, 16, 8},
    {"PROJLIGHTMAPCOUNT", 1, 24, 2},
    {"PROJLIGHTMAPTYPES", 1, 26, 3},
    {"PROJLIGHTMAPCLIPPED", 1, 29, 3},
    {"PROJSHADOWMAPCOUNT", 2, 0, 2},
    {"PROJSHADOWMAPTYPES", 2, 2, 3},
    {"PROJSHADOWMAPCLIPPED", 2, 5, 3},
    {"MAPENTRIES00TO05", 2, 8, 24},
    {"MAPENTRIES06TO11", 3, 0, 24},
    {"RESERVED3", 3, 24, 4},
    {"SHADOWTECHNIQUE", 3, 28, 2},
    {"ALPHATEST", 3, 30, 1},
    {"RESERVED4", 3, 31, 1},
};
// clang-format on

namespace ni_standard_material_descriptor {

const NiProgramDescriptorField* FindMaterialField(const char* pcName) {
    if (!pcName) {
        return nullptr;
    }
    for (const NiProgramDescriptorField& kField : NiStandardMaterialDescriptor::ms_akFields) {
        if (std::strcmp(kField.m_pcName, pcName) == 0) {
            return &kField;
        }
    }
    return nullptr;
}

// Map entry k: four bits of word 3 (k < 6) or word 4.
NiProgramDescriptorField MapEntryField(std::uint32_t uiEntry) {
    if (uiEntry < 6) {
        return {"MAPENTRY", 2, static_cast<std::uint8_t>(8 + 4 * uiEntry), 4};
    }
    return {"MAPENTRY", 3, static_cast<std::uint8_t>(4 * (uiEntry - 6)), 4};
}

}  // namespace ni_standard_material_descriptor

namespace nsmd = ni_standard_material_descriptor;

NiStandardMaterialDescriptor::NiStandardMaterialDescriptor() {
    m_kIdentifier = "NiStandardMaterialDescriptor";
}

std::uint32_t NiStandardMaterialDescriptor::GetField(const char* pcName) const {
    const NiProgramDescriptorField* pkField = nsmd::FindMaterialField(pcName);
    return pkField ? NiGetDescriptorField(m_auiWords, *pkField) : 0;
}

void NiStandardMaterialDescriptor::SetField(const char* pcName, std::uint32_t uiValue) {
    if (const NiProgramDescriptorField* pkField = nsmd::FindMaterialField(pcName)) {
        NiSetDescriptorField(m_auiWords, *pkField, uiValue);
    }
}

void NiStandardMaterialDescriptor::SetUVSetCount(std::uint32_t uiCount) {
    SetField("UVSETCOUNT", uiCount > MAX_UVSET_COUNT ? MAX_UVSET_COUNT : uiCount);
}

std::uint32_t NiStandardMaterialDescriptor::GetMapCount() const {
    static const char* const s_apcMaps[] = {
        "PARALLAXMAPCOUNT", "BASEMAPCOUNT",     "NORMALMAPCOUNT",   "DARKMAPCOUNT",     "DETAILMAPCOUNT",
        "BUMPMAPCOUNT",     "GLOSSMAPCOUNT",    "GLOWMAPCOUNT",     "CUSTOMMAP00COUNT", "CUSTOMMAP01COUNT",
        "CUSTOMMAP02COUNT", "CUSTOMMAP03COUNT", "CUSTOMMAP04COUNT", "DECALMAPCOUNT",
    };
    std::uint32_t uiCount = 0;
    for (const char* pcName : s_apcMaps) {
        uiCount += GetField(pcName);
    }
    return uiCount;
}

void NiStandardMaterialDescriptor::GetTextureUsage(std::uint32_t uiEntry, std::uint32_t& uiUVSet,
                                                   bool& bTextureTransform) const {
    if (uiEntry >= MAP_ENTRY_COUNT) {
        return;
    }
    const std::uint32_t uiValue = NiGetDescriptorField(m_auiWords, nsmd::MapEntryField(uiEntry));
    uiUVSet = uiValue & 7u;
    bTextureTransform = (uiValue & 8u) != 0;
}

void NiStandardMaterialDescriptor::SetTextureUsage(std::uint32_t uiEntry, std::uint32_t uiUVSet,
                                                   bool bTextureTransform) {
    if (uiEntry < MAP_ENTRY_COUNT) {
        NiSetDescriptorField(m_auiWords, nsmd::MapEntryField(uiEntry),
                             (uiUVSet & 7u) | (bTextureTransform ? 8u : 0u));
    }
}

bool NiStandardMaterialDescriptor::operator==(const NiStandardMaterialDescriptor& kOther) const {
    return m_kIdentifier == kOther.m_kIdentifier &&
           std::memcmp(m_auiWords, kOther.m_auiWords, sizeof(m_auiWords)) == 0;
}

namespace {

constexpr std::uint32_t kStdDescProjectedMaps = 3;

// Bit k of a field set or cleared.
void NiStdDescSetFieldBit(NiStandardMaterialDescriptor& kDesc, const char* pcField, std::uint32_t uiBit,
                          bool bSet) {
    std::uint32_t uiValue = kDesc.GetField(pcField);
    uiValue = bSet ? (uiValue | (1u << uiBit)) : (uiValue & ~(1u << uiBit));
    kDesc.SetField(pcField, uiValue);
}

void NiStdDescSetProjected(NiStandardMaterialDescriptor& kDesc, const char* pcTypes, const char* pcClipped,
                           std::uint32_t uiMap, bool bClipped, std::uint32_t uiMode) {
    if (uiMap >= kStdDescProjectedMaps) {
        return;
    }
    NiStdDescSetFieldBit(kDesc, pcClipped, uiMap, bClipped);
    NiStdDescSetFieldBit(kDesc, pcTypes, uiMap, uiMode != 1);
}

}  // namespace

void NiStandardMaterialDescriptor::SetShadowMapForLight(std::uint32_t uiLight) {
    if (uiLight < 8) {
        NiStdDescSetFieldBit(*this, "SHADOWMAPFORLIGHT", uiLight, true);
    }
}

void NiStandardMaterialDescriptor::SetProjectedLight(std::uint32_t uiMap, bool bClipped,
                                                     std::uint32_t uiMode) {
    NiStdDescSetProjected(*this, "PROJLIGHTMAPTYPES", "PROJLIGHTMAPCLIPPED", uiMap, bClipped, uiMode);
}

void NiStandardMaterialDescriptor::SetProjectedShadow(std::uint32_t uiMap, bool bClipped,
                                                      std::uint32_t uiMode) {
    NiStdDescSetProjected(*this, "PROJSHADOWMAPTYPES", "PROJSHADOWMAPCLIPPED", uiMap, bClipped, uiMode);
}
