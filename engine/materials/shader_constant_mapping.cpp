#include "engine/materials/shader_constant_mapping.h"

#include "engine/main/dynamic_effect.h"
#include "engine/main/effect_state.h"

#include <cstring>

namespace ni_constant_mapping {

struct MappingName {
    std::uint32_t m_uiId;
    const char* m_pcName;
};

// Table order is part of the contract: ids 88-91 come after 92-95.
constexpr MappingName g_akPredefinedNames[] = {
    {0, "Invalid"},
    {1, "Proj"},
    {1, "Projection"},
    {2, "InvProj"},
    {2, "InvProjection"},
    {3, "View"},
    {4, "InvView"},
    {5, "World"},
    {6, "InvWorld"},
    {7, "WorldView"},
    {8, "InvWorldView"},
    {9, "ViewProj"},
    {9, "ViewProjection"},
    {10, "InvViewProj"},
    {10, "InvViewProjection"},
    {11, "WorldViewProj"},
    {11, "WorldViewProjection"},
    {12, "InvWorldViewProj"},
    {12, "InvWorldViewProjection"},
    {13, "ProjTranspose"},
    {13, "ProjectionTranspose"},
    {14, "InvProjTranspose"},
    {14, "InvProjectionTranspose"},
    {15, "ViewTranspose"},
    {16, "InvViewTranspose"},
    {17, "WorldTranspose"},
    {18, "InvWorldTranspose"},
    {19, "WorldViewTranspose"},
    {20, "InvWorldViewTranspose"},
    {21, "ViewProjTranspose"},
    {21, "ViewProjectionTranspose"},
    {22, "InvViewProjTranspose"},
    {22, "InvViewProjectionTranspose"},
    {23, "WorldViewProjTranspose"},
    {23, "WorldViewProjectionTranspose"},
    {24, "InvWorldViewProjTranspose"},
    {24, "InvWorldViewProjectionTranspose"},
    {25, "SkinWorldView"},
    {26, "InvSkinWorldView"},
    {27, "SkinWorldViewTranspose"},
    {28, "InvSkinWorldViewTranspose"},
    {29, "SkinWorldViewProj"},
    {29, "SkinWorldViewProjection"},
    {30, "InvSkinWorldViewProj"},
    {30, "InvSkinWorldViewProjection"},
    {31, "SkinWorldViewProjTranspose"},
    {31, "SkinWorldViewProjectionTranspose"},
    {32, "InvSkinWorldViewProjTranspose"},
    {32, "InvSkinWorldViewProjectionTranspose"},
    {33, "BoneMatrix3"},
    {34, "BoneMatrix4"},
    {35, "SkinBoneMatrix3"},
    {36, "SkinBoneMatrix4"},
    {37, "TexTransformBase"},
    {38, "InvTexTransformBase"},
    {39, "TexTransformBaseTranspose"},
    {40, "InvTexTransformBaseTranspose"},
    {41, "TexTransformDark"},
    {42, "InvTexTransformDark"},
    {43, "TexTransformDarkTranspose"},
    {44, "InvTexTransformDarkTranspose"},
    {45, "TexTransformDetail"},
    {46, "InvTexTransformDetail"},
    {47, "TexTransformDetailTranspose"},
    {48, "InvTexTransformDetailTranspose"},
    {49, "TexTransformGloss"},
    {50, "InvTexTransformGloss"},
    {51, "TexTransformGlossTranspose"},
    {52, "InvTexTransformGlossTranspose"},
    {53, "TexTransformGlow"},
    {54, "InvTexTransformGlow"},
    {55, "TexTransformGlowTranspose"},
    {56, "InvTexTransformGlowTranspose"},
    {57, "TexTransformBump"},
    {58, "InvTexTransformBump"},
    {59, "TexTransformBumpTranspose"},
    {60, "InvTexTransformBumpTranspose"},
    {61, "TexTransformDecal"},
    {62, "InvTexTransformDecal"},
    {63, "TexTransformDecalTranspose"},
    {64, "InvTexTransformDecalTranspose"},
    {65, "TexTransformShader"},
    {66, "InvTexTransformShader"},
    {67, "TexTransformShaderTranspose"},
    {68, "InvTexTransformShaderTranspose"},
    {69, "LightPosWS"},
    {70, "LightDirWS"},
    {71, "LightPosOS"},
    {72, "LightDirOS"},
    {73, "MaterialDiffuse"},
    {73, "Diffuse"},
    {74, "MaterialAmbient"},
    {74, "Ambient"},
    {75, "MaterialSpecular"},
    {75, "Specular"},
    {76, "MaterialEmissive"},
    {77, "MaterialPower"},
    {77, "SpecularPower"},
    {78, "EyePos"},
    {79, "EyeDir"},
    {80, "TaylorSin"},
    {81, "TaylorCos"},
    {82, "time"},
    {83, "sin_time"},
    {84, "cos_time"},
    {85, "tan_time"},
    {86, "time_sin_cos_tan"},
    {87, "AmbientLight"},
    {92, "TexTransformParallax"},
    {93, "InvTexTransformParallax"},
    {94, "TexTransformParallaxTranspose"},
    {95, "InvTexTransformParallaxTranspose"},
    {88, "TexTransformNormal"},
    {89, "InvTexTransformNormal"},
    {90, "TexTransformNormalTranspose"},
    {91, "InvTexTransformNormalTranspose"},
    {96, "SkinWorld"},
    {97, "InvSkinWorld"},
    {98, "SkinWorldTranspose"},
    {99, "InvSkinWorldTranspose"},
    {100, "FogDensity"},
    {101, "FogNearFar"},
    {102, "FogColor"},
    {103, "BumpMatrix"},
    {104, "BumpLumaAndScale"},
    {105, "ParallaxOffset"},
    {106, "TexSizeBase"},
    {107, "TexSizeDark"},
    {108, "TexSizeDetail"},
    {109, "TexSizeGloss"},
    {110, "TexSizeGlow"},
    {111, "TexSizeBump"},
    {112, "TexSizeNormal"},
    {113, "TexSizeParallax"},
    {114, "TexSizeDecal"},
    {115, "TexSizeShader"},
    {116, "AlphaTestFunction"},
    {117, "AlphaTestRef"},
};
static_assert(sizeof(g_akPredefinedNames) / sizeof(g_akPredefinedNames[0]) ==
              NiShaderConstantMap::PREDEFINED_ENTRY_COUNT);

struct ObjectMapping {
    const char* m_pcName;
    NiShaderConstantMap::ObjectLayout m_kLayout;
};

// Indexed by id.
constexpr ObjectMapping g_akObjectMappings[] = {
    {"Invalid", {4, 1, 0}},
    {"Dimmer", {1, 1, 4}},
    {"UndimmedAmbient", {4, 1, 7}},
    {"UndimmedDiffuse", {4, 1, 7}},
    {"UndimmedSpecular", {4, 1, 7}},
    {"Ambient", {4, 1, 7}},
    {"Diffuse", {4, 1, 7}},
    {"Specular", {4, 1, 7}},
    {"WorldPosition", {4, 1, 7}},
    {"ModelPosition", {4, 1, 7}},
    {"WorldDirection", {4, 1, 7}},
    {"ModelDirection", {4, 1, 7}},
    {"WorldTransform", {16, 4, 9}},
    {"ModelTransform", {16, 4, 9}},
    {"SpotAttenuation", {4, 1, 7}},
    {"Attenuation", {4, 1, 7}},
    {"WorldProjectionMatrix", {12, 3, 13}},
    {"ModelProjectionMatrix", {12, 3, 13}},
    {"WorldProjectionTranslation", {4, 1, 7}},
    {"ModelProjectionTranslation", {4, 1, 7}},
    {"WorldClippingPlane", {4, 1, 7}},
    {"ModelClippingPlane", {4, 1, 7}},
    {"TexCoordGen", {1, 1, 4}},
    {"WorldProjectionTransform", {16, 4, 9}},
    {"ModelProjectionTransform", {16, 4, 9}},
    {"WorldToShadowMapMatrix", {16, 4, 9}},
    {"ShadowMap", {4, 1, 0}},
    {"TexSizeShadow", {4, 1, 5}},
    {"ShadowBias", {4, 1, 4}},
    {"ShadowVSMPowerEpsilon", {4, 1, 5}},
};
static_assert(sizeof(g_akObjectMappings) / sizeof(g_akObjectMappings[0]) ==
              NiShaderConstantMap::OBJECT_ENTRY_COUNT);

struct TableEntry {
    std::uint32_t m_uiId;
    NiSharedString m_kName;
};

TableEntry* g_pkPredefined = nullptr;
TableEntry* g_pkObject = nullptr;

bool EqualIgnoringCase(const char* pcA, const char* pcB) {
    for (;; ++pcA, ++pcB) {
        char cA = *pcA;
        char cB = *pcB;
        if (cA >= 'A' && cA <= 'Z') {
            cA = static_cast<char>(cA - 'A' + 'a');
        }
        if (cB >= 'A' && cB <= 'Z') {
            cB = static_cast<char>(cB - 'A' + 'a');
        }
        if (cA != cB) {
            return false;
        }
        if (cA == '\0') {
            return true;
        }
    }
}

bool FindEntry(const TableEntry* pkTable, std::uint32_t uiCount, const char* pcName, std::uint32_t& uiId) {
    if (pkTable == nullptr || pcName == nullptr) {
        return false;
    }
    for (std::uint32_t ui = 0; ui < uiCount; ++ui) {
        const char* pcEntry = pkTable[ui].m_kName;
        if (pcEntry != nullptr && EqualIgnoringCase(pcEntry, pcName)) {
            uiId = pkTable[ui].m_uiId;
            return true;
        }
    }
    return false;
}

bool FindName(const TableEntry* pkTable, std::uint32_t uiCount, std::uint32_t uiId, NiSharedString& kName) {
    if (pkTable == nullptr) {
        return false;
    }
    for (std::uint32_t ui = 0; ui < uiCount; ++ui) {
        if (pkTable[ui].m_uiId == uiId) {
            kName = pkTable[ui].m_kName;
            return true;
        }
    }
    return false;
}

bool InRange(std::uint32_t uiValue, std::uint32_t uiLow, std::uint32_t uiHigh) {
    return uiValue >= uiLow && uiValue <= uiHigh;
}

// The index-th switched-on effect of the list for which the test holds.
template <class TTest>
NiDynamicEffect* NthSwitchedOn(const NiDynamicEffectList& kList, std::uint32_t uiIndex, TTest kTest) {
    std::uint32_t uiSeen = 0;
    for (NiTListIterator kPos = kList.GetHeadPos(); kPos != nullptr; kPos = kList.GetNextPos(kPos)) {
        NiDynamicEffect* pkEffect = kList.Get(kPos);
        if (pkEffect == nullptr || !pkEffect->GetSwitch() || !kTest(pkEffect)) {
            continue;
        }
        if (uiSeen++ == uiIndex) {
            return pkEffect;
        }
    }
    return nullptr;
}

}  // namespace ni_constant_mapping

namespace ncm = ni_constant_mapping;

void NiShaderConstantMap::CreateMappingTables() {
    DestroyMappingTables();
    ncm::g_pkPredefined = new ncm::TableEntry[PREDEFINED_ENTRY_COUNT];
    for (std::uint32_t ui = 0; ui < PREDEFINED_ENTRY_COUNT; ++ui) {
        ncm::g_pkPredefined[ui].m_uiId = ncm::g_akPredefinedNames[ui].m_uiId;
        ncm::g_pkPredefined[ui].m_kName = ncm::g_akPredefinedNames[ui].m_pcName;
    }
    ncm::g_pkObject = new ncm::TableEntry[OBJECT_ENTRY_COUNT];
    for (std::uint32_t ui = 0; ui < OBJECT_ENTRY_COUNT; ++ui) {
        ncm::g_pkObject[ui].m_uiId = ui;
        ncm::g_pkObject[ui].m_kName = ncm::g_akObjectMappings[ui].m_pcName;
    }
}

void NiShaderConstantMap::DestroyMappingTables() {
    delete[] ncm::g_pkPredefined;
    ncm::g_pkPredefined = nullptr;
    delete[] ncm::g_pkObject;
    ncm::g_pkObject = nullptr;
}

bool NiShaderConstantMap::GetPredefinedMappingName(std::uint32_t uiId, NiSharedString& kName) {
    return ncm::FindName(ncm::g_pkPredefined, PREDEFINED_ENTRY_COUNT, uiId, kName);
}

bool NiShaderConstantMap::GetObjectMappingName(std::uint32_t uiId, NiSharedString& kName) {
    return ncm::FindName(ncm::g_pkObject, OBJECT_ENTRY_COUNT, uiId, kName);
}

bool NiShaderConstantMap::ParseMappingName(const char* pcName, std::uint32_t& uiRegisterCount, char* pcBase) {
    uiRegisterCount = 0;
    if (pcName == nullptr || pcBase == nullptr) {
        return false;
    }
    const std::size_t stLength = std::strlen(pcName);
    if (stLength >= NAME_BUFFER_SIZE) {
        pcBase[0] = '\0';
        return false;
    }
    std::memcpy(pcBase, pcName, stLength + 1);
    const char* pcUnderscore = std::strrchr(pcName, '_');
    if (pcUnderscore != nullptr && pcUnderscore[1] >= '0' && pcUnderscore[1] <= '9' &&
        pcUnderscore[2] == '\0') {
        pcBase[pcUnderscore - pcName] = '\0';
        uiRegisterCount = static_cast<std::uint32_t>(pcUnderscore[1] - '0');
    }
    return true;
}

bool NiShaderConstantMap::LookupPredefinedMapping(const char* pcName, std::uint32_t& uiId,
                                                  std::uint32_t& uiRegisterCount) {
    char acBase[NAME_BUFFER_SIZE];
    if (!ParseMappingName(pcName, uiRegisterCount, acBase)) {
        return false;
    }
    return ncm::FindEntry(ncm::g_pkPredefined, PREDEFINED_ENTRY_COUNT, acBase, uiId);
}

bool NiShaderConstantMap::LookupObjectMapping(const char* pcName, std::uint32_t& uiId) {
    return ncm::FindEntry(ncm::g_pkObject, OBJECT_ENTRY_COUNT, pcName, uiId);
}

std::uint32_t NiShaderConstantMap::GetPredefinedMappingType(std::uint32_t uiId,
                                                            std::uint32_t uiRegisterCount) {
    using ncm::InRange;
    if (InRange(uiId, 1, 24) || InRange(uiId, 37, 68) || InRange(uiId, 88, 95)) {
        return uiRegisterCount == 3 ? ATTRIB_TYPE_MATRIX3 : ATTRIB_TYPE_MATRIX4;
    }
    if (InRange(uiId, 25, 32) || uiId == 34 || uiId == 36 || InRange(uiId, 96, 99)) {
        return ATTRIB_TYPE_MATRIX4;
    }
    if (uiId == 33 || uiId == 35) {
        return ATTRIB_TYPE_MATRIX3;
    }
    if (InRange(uiId, 69, 87) || InRange(uiId, 100, 103)) {
        return ATTRIB_TYPE_POINT4;
    }
    if (uiId == 104 || InRange(uiId, 106, 115)) {
        return ATTRIB_TYPE_POINT2;
    }
    if (uiId == 105 || uiId == 117) {
        return ATTRIB_TYPE_FLOAT;
    }
    if (uiId == 116) {
        return ATTRIB_TYPE_POINT3;
    }
    return ATTRIB_TYPE_UNDEFINED;
}

std::uint32_t NiShaderConstantMap::GetPredefinedMappingTypeByName(const char* pcName) {
    std::uint32_t uiId = 0;
    std::uint32_t uiRegisters = 0;
    if (!LookupPredefinedMapping(pcName, uiId, uiRegisters) || uiId == 0) {
        return ATTRIB_TYPE_UNDEFINED;
    }
    return GetPredefinedMappingType(uiId, uiRegisters);
}

const NiShaderConstantMap::ObjectLayout* NiShaderConstantMap::GetObjectLayout(std::uint32_t uiId) {
    return uiId < OBJECT_ENTRY_COUNT ? &ncm::g_akObjectMappings[uiId].m_kLayout : nullptr;
}

bool NiShaderConstantMap::IsObjectMappingValidForType(std::uint32_t uiMapping, std::uint32_t uiObjectType) {
    using ncm::InRange;
    if (InRange(uiMapping, 1, 7) || uiMapping == 10 || uiMapping == 11 || uiMapping == 14 ||
        uiMapping == 15 || uiMapping == 25 || InRange(uiMapping, 27, 29)) {
        return InRange(uiObjectType, 1, 7);
    }
    if (uiMapping == 8 || uiMapping == 9 || uiMapping == 12 || uiMapping == 13) {
        return InRange(uiObjectType, 1, 11);
    }
    if (InRange(uiMapping, 16, 24)) {
        return InRange(uiObjectType, 8, 11);
    }
    return false;
}

NiDynamicEffect* NiShaderConstantMap::FindDynamicEffect(const NiEffectState* pkState,
                                                        std::uint32_t uiObjectType, std::uint32_t uiIndex) {
    if (pkState == nullptr || !ncm::InRange(uiObjectType, 1, 11)) {
        return nullptr;
    }
    if (uiObjectType <= 4) {
        NiDynamicEffect* pkFound =
            ncm::NthSwitchedOn(pkState->GetLights(), uiIndex, [uiObjectType](NiDynamicEffect* pkEffect) {
                const std::uint32_t uiType = pkEffect->GetEffectType();
                return uiObjectType == 1 ? uiType >= 1 : uiType == uiObjectType;
            });
        if (pkFound != nullptr) {
            return pkFound;
        }
        const std::uint32_t uiShadowType = uiObjectType + NiDynamicEffect::SHADOW_TYPE_OFFSET;
        return ncm::NthSwitchedOn(pkState->GetLights(), uiIndex, [uiShadowType](NiDynamicEffect* pkEffect) {
            return pkEffect->GetEffectType() == uiShadowType;
        });
    }
    if (uiObjectType <= 7) {
        return ncm::NthSwitchedOn(pkState->GetLights(), uiIndex, [uiObjectType](NiDynamicEffect* pkEffect) {
            return pkEffect->GetEffectType() == uiObjectType;
        });
    }
    if (uiObjectType == 8 || uiObjectType == 11) {
        NiDynamicEffect* pkEffect = uiObjectType == 8 ? pkState->GetEnvironmentMap() : pkState->GetFogMap();
        return pkEffect != nullptr && pkEffect->GetSwitch() ? pkEffect : nullptr;
    }
    const NiDynamicEffectList& kList =
        uiObjectType == 9 ? pkState->GetProjectedShadows() : pkState->GetProjectedLights();
    return ncm::NthSwitchedOn(kList, uiIndex, [](NiDynamicEffect*) { return true; });
}
