#include "engine/materials/fragment_material.h"

#include "engine/main/gpu_program.h"
#include "engine/main/shader_factory.h"
#include "engine/materials/shader_constant_mapping.h"

#include <cstdio>
#include <cstring>
#include <memory>

NiImplementRTTI(NiFragmentShaderInstanceDescriptor, NiShader::NiShaderInstanceDescriptor);
NiImplementRTTI(NiFragmentMaterial, NiMaterial);
NiImplementRTTI(NiStandardMaterial, NiFragmentMaterial);
NiImplementRTTI(NiVSMBlurMaterial, NiFragmentMaterial);

namespace fragment_material_detail {

struct VariableTypeRow {
    const char* m_pcWritten;
    std::uint32_t m_uiSize;
};

// Written text and value size by type code; code 8 is written as the 4x3
// matrix the programs upload.
const VariableTypeRow g_akVariableTypes[NiFragmentMaterial::TYPE_COUNT] = {
    {nullptr, 0},   {"bool", 1},    {nullptr, 0},     {"int", 4},       {"float", 4},   {"float2", 8},
    {"float3", 12}, {"float4", 16}, {"float4x3", 36}, {"float4x4", 64}, {"float4", 16}, {"sampler", 0},
};

struct ParsedTypeRow {
    const char* m_pcText;
    std::uint32_t m_uiType;
};

// Parsing order.
const ParsedTypeRow g_akParsedTypes[] = {
    {"float", NiFragmentMaterial::TYPE_FLOAT},       {"float2", NiFragmentMaterial::TYPE_FLOAT2},
    {"float3", NiFragmentMaterial::TYPE_FLOAT3},     {"float4", NiFragmentMaterial::TYPE_FLOAT4},
    {"float3x3", NiFragmentMaterial::TYPE_FLOAT3X3}, {"float4x4", NiFragmentMaterial::TYPE_FLOAT4X4},
    {"sampler", NiFragmentMaterial::TYPE_SAMPLER},   {"int", NiFragmentMaterial::TYPE_INT},
    {"uint", NiFragmentMaterial::TYPE_INT},          {"bool", NiFragmentMaterial::TYPE_BOOL},
};

// Handles equal, else the texts equal.
bool SameText(const NiSharedString& kText, const char* pcLiteral) {
    return kText.c_str() && std::strcmp(kText.c_str(), pcLiteral) == 0;
}

std::uint32_t FindObjectOffset(const NiObjectOffsetArray& kOffsets, std::uint32_t uiProgramType,
                               std::uint32_t uiObjectType) {
    for (std::uint32_t i = 0; i < kOffsets.GetSize(); ++i) {
        const NiObjectOffset& kOffset = kOffsets.GetAt(i);
        if (kOffset.m_uiProgramType == uiProgramType && kOffset.m_uiObjectType == uiObjectType) {
            return kOffset.m_uiOffset;
        }
    }
    return 0;
}

}  // namespace fragment_material_detail

namespace fmd = fragment_material_detail;

bool NiMaterialDescriptor::IsEqual(const NiMaterialDescriptor& kOther) const {
    return m_kIdentifier == kOther.m_kIdentifier &&
           std::memcmp(m_auiWords, kOther.m_auiWords, sizeof(m_auiWords)) == 0;
}

std::uint32_t NiMaterialDescriptor::GetHash() const {
    std::uint32_t uiHash = m_auiWords[0];
    for (std::uint32_t i = 1; i < WORD_COUNT; ++i) {
        uiHash = uiHash * 33u + m_auiWords[i];
    }
    return uiHash;
}

NiSharedString NiMaterialDescriptor::GetProgramName() const {
    char acName[48];
    std::snprintf(acName, sizeof(acName), "%.8X-%.8X-%.8X-%.8X", m_auiWords[0], m_auiWords[1], m_auiWords[2],
                  m_auiWords[3]);
    return NiSharedString(acName);
}

NiFragmentMaterial::NiFragmentMaterial(const NiSharedString& kName, NiMaterialFragmentLibrary* pkLibrary,
                                       std::uint16_t usVertexProgramVersion,
                                       std::uint16_t usPixelProgramVersion)
    : NiMaterial(kName),
      m_kFallbacks(0, 1),
      m_usVertexProgramVersion(usVertexProgramVersion),
      m_usPixelProgramVersion(usPixelProgramVersion) {
    AddLibrary(pkLibrary);
}

NiFragmentMaterial::~NiFragmentMaterial() = default;

void NiFragmentMaterial::AddLibrary(NiMaterialFragmentLibrary* pkLibrary) {
    if (pkLibrary) {
        m_kLibraries.Add(pkLibrary);
    }
}

NiFragmentShaderInstanceDescriptor* NiFragmentMaterial::GetFragmentDescriptor(
    NiShader::NiShaderInstanceDescriptor* pkDescriptor) {
    if (!pkDescriptor || !pkDescriptor->GetRTTI()->IsKindOf(&NiFragmentShaderInstanceDescriptor::ms_RTTI)) {
        return nullptr;
    }
    return static_cast<NiFragmentShaderInstanceDescriptor*>(pkDescriptor);
}

bool NiFragmentMaterial::IsShaderCurrent(NiShader* pkShader, NiGeometry* pkGeometry,
                                         const NiSkinInstance* pkSkin, const NiPropertyState* pkProperties,
                                         const NiEffectState* pkEffects, std::uint32_t) {
    if (!pkShader) {
        return false;
    }
    NiMaterialDescriptor kDescriptor;
    GenerateDescriptor(pkGeometry, pkSkin, pkProperties, pkEffects, kDescriptor);
    NiFragmentShaderInstanceDescriptor* pkOwn =
        GetFragmentDescriptor(pkShader->GetShaderInstanceDescriptor());
    return pkOwn && pkOwn->m_kDescriptor == kDescriptor;
}

NiShader* NiFragmentMaterial::GetCurrentShader(NiGeometry* pkGeometry, const NiSkinInstance* pkSkin,
                                               const NiPropertyState* pkProperties,
                                               const NiEffectState* pkEffects, std::uint32_t) {
    NiMaterialDescriptor kDescriptor;
    if (!GenerateDescriptor(pkGeometry, pkSkin, pkProperties, pkEffects, kDescriptor)) {
        return nullptr;
    }
    return GetShader(kDescriptor);
}

void NiFragmentMaterial::EmptyShaderCache() {
    for (NiMaterialArray<NiShaderPtr>& kBucket : m_akShaderBuckets) {
        kBucket.RemoveAll();
    }
}

void NiFragmentMaterial::UnloadShaders() {
    EmptyShaderCache();
    for (NiGPUProgramCachePtr& spCache : m_aspProgramCaches) {
        if (spCache) {
            spCache->Clear();
        }
    }
}

void NiFragmentMaterial::SetWorkingDirectory(const char* pcDirectory) {
    for (NiGPUProgramCachePtr& spCache : m_aspProgramCaches) {
        if (spCache) {
            spCache->SetWorkingDirectory(pcDirectory);
        }
    }
}

bool NiFragmentMaterial::PrecacheShader(const NiMaterialDescriptor& kDescriptor) {
    return GetShader(kDescriptor) != nullptr;
}

bool NiFragmentMaterial::PrecacheShaderForGeometry(NiGeometry* pkGeometry, const NiSkinInstance* pkSkin,
                                                   const NiPropertyState* pkProperties,
                                                   const NiEffectState* pkEffects, std::uint32_t) {
    NiMaterialDescriptor kDescriptor;
    if (!GenerateDescriptor(pkGeometry, pkSkin, pkProperties, pkEffects, kDescriptor)) {
        return false;
    }
    return PrecacheShader(kDescriptor);
}

void NiFragmentMaterial::SetProgramCache(NiGPUProgramCache* pkCache, std::uint32_t uiProgramType) {
    if (uiProgramType >= PROGRAM_TYPE_COUNT || m_aspProgramCaches[uiProgramType] == pkCache) {
        return;
    }
    // Shaders of the old cache's programs go, and so do the descriptors that
    // failed without this cache: they may build now.
    EmptyShaderCache();
    for (NiMaterialArray<NiMaterialDescriptor>& kBucket : m_akFailedDescriptors) {
        kBucket.RemoveAll();
    }
    m_aspProgramCaches[uiProgramType] = pkCache;
}

NiGPUProgramCache* NiFragmentMaterial::GetProgramCache(std::uint32_t uiProgramType) const {
    return uiProgramType < PROGRAM_TYPE_COUNT ? m_aspProgramCaches[uiProgramType].Get() : nullptr;
}

void NiFragmentMaterial::LoadProgramCaches() {
    for (NiGPUProgramCachePtr& spCache : m_aspProgramCaches) {
        if (spCache) {
            spCache->Load();
        }
    }
}

std::uint32_t NiFragmentMaterial::GetDescriptorHash(const NiMaterialDescriptor& kDescriptor) const {
    return kDescriptor.GetHash() % CACHE_BUCKETS;
}

std::uint32_t NiFragmentMaterial::GetCacheBucket(const NiMaterialDescriptor& kDescriptor) const {
    return kDescriptor.GetHash() % CACHE_BUCKETS;
}

std::uint32_t NiFragmentMaterial::GetVariableType(const char* pcType) const {
    if (!pcType) {
        return TYPE_UNDEFINED;
    }
    for (const fmd::ParsedTypeRow& kRow : fmd::g_akParsedTypes) {
        if (std::strcmp(pcType, kRow.m_pcText) == 0) {
            return kRow.m_uiType;
        }
    }
    return TYPE_UNDEFINED;
}

NiSharedString NiFragmentMaterial::GetTypeString(std::uint32_t uiType) const {
    if (uiType >= TYPE_COUNT || !fmd::g_akVariableTypes[uiType].m_pcWritten) {
        return NiSharedString();
    }
    return NiSharedString(fmd::g_akVariableTypes[uiType].m_pcWritten);
}

std::uint32_t NiFragmentMaterial::GetVariableTypeSize(std::uint32_t uiType) {
    return uiType < TYPE_COUNT ? fmd::g_akVariableTypes[uiType].m_uiSize : 0;
}

NiShader* NiFragmentMaterial::FindCachedShader(const NiMaterialDescriptor& kDescriptor) const {
    const NiMaterialArray<NiShaderPtr>& kBucket = m_akShaderBuckets[GetCacheBucket(kDescriptor)];
    for (std::uint32_t i = 0; i < kBucket.GetSize(); ++i) {
        NiShader* pkShader = kBucket.GetAt(i);
        NiFragmentShaderInstanceDescriptor* pkOwn =
            pkShader ? GetFragmentDescriptor(pkShader->GetShaderInstanceDescriptor()) : nullptr;
        if (pkOwn && pkOwn->m_kDescriptor == kDescriptor) {
            return pkShader;
        }
    }
    return nullptr;
}

bool NiFragmentMaterial::IsDescriptorFailed(const NiMaterialDescriptor& kDescriptor) const {
    const NiMaterialArray<NiMaterialDescriptor>& kBucket = m_akFailedDescriptors[GetCacheBucket(kDescriptor)];
    for (std::uint32_t i = 0; i < kBucket.GetSize(); ++i) {
        if (kBucket.GetAt(i) == kDescriptor) {
            return true;
        }
    }
    return false;
}

NiShader* NiFragmentMaterial::GetShader(const NiMaterialDescriptor& kDescriptor) {
    if (NiShader* pkCached = FindCachedShader(kDescriptor)) {
        return pkCached;
    }
    if (IsDescriptorFailed(kDescriptor)) {
        return nullptr;
    }

    NiShaderPtr spShader;
    {
        std::unique_ptr<NiRenderPassDescriptor[]> spPasses(new NiRenderPassDescriptor[m_uiMaxPassCount]);
        spShader = BuildShader(kDescriptor, spPasses.get());
    }
    if (!spShader) {
        m_akFailedDescriptors[GetCacheBucket(kDescriptor)].Add(kDescriptor);
        return nullptr;
    }
    if (!spShader->IsInitialized()) {
        spShader->Initialize();
    }
    NiFragmentShaderInstanceDescriptor* pkOwn =
        GetFragmentDescriptor(spShader->GetShaderInstanceDescriptor());
    const NiMaterialDescriptor& kKey = pkOwn ? pkOwn->m_kDescriptor : kDescriptor;
    m_akShaderBuckets[GetCacheBucket(kKey)].Add(spShader);
    return spShader;
}

NiShaderPtr NiFragmentMaterial::BuildShader(const NiMaterialDescriptor& kDescriptor,
                                            NiRenderPassDescriptor* pkPasses) {
    std::uint32_t uiFallbackIndex = 0;
    NiShaderFallbackFunc pfnFallback = nullptr;
    std::uint32_t uiState = 0;
    std::uint32_t uiCount = 0;
    std::uint32_t uiRetries = 0;
    bool bRegenerate = true;
    bool bPassFailed = false;

    for (;;) {
        if (bRegenerate) {
            pfnFallback = nullptr;
            while (uiFallbackIndex < m_kFallbacks.GetSize() && !pfnFallback) {
                pfnFallback = m_kFallbacks.GetAt(static_cast<std::uint16_t>(uiFallbackIndex++));
            }
            bRegenerate = false;
            uiState = 0;
            for (std::uint32_t i = 0; i < m_uiMaxPassCount; ++i) {
                NiRenderPassDescriptor& kPass = pkPasses[i];
                kPass.m_bUsesNiRenderState = false;
                kPass.m_bAlphaOverride = false;
                kPass.m_bAlphaBlend = false;
                kPass.m_bResetObjectOffsets = false;
                kPass.m_eSrcBlendMode = NiRenderPassDescriptor::ALPHA_SRCALPHA;
                kPass.m_eDestBlendMode = NiRenderPassDescriptor::ALPHA_INVSRCALPHA;
            }
            if (GenerateShaderDescArray(kDescriptor, pkPasses, m_uiMaxPassCount, uiCount) != 0) {
                return nullptr;
            }
        }
        if (bPassFailed && !pfnFallback) {
            return nullptr;
        }
        // A derived material that reports more passes than the array holds
        // cannot be trusted with it.
        if (uiCount == 0 || uiCount > m_uiMaxPassCount) {
            return nullptr;
        }
        NiShaderPtr spShader = CreateShader(kDescriptor);
        if (!spShader) {
            return nullptr;
        }
        if (!SetupPackingRequirements(spShader, kDescriptor, pkPasses, uiCount)) {
            return nullptr;
        }
        spShader->SetUsesNiRenderState(pkPasses[0].m_bUsesNiRenderState);

        std::uint32_t uiError = 0;
        std::uint32_t uiFailedPass = 0;
        for (std::uint32_t p = 0; p < uiCount && uiError == 0; ++p) {
            const NiRenderPassDescriptor& kPass = pkPasses[p];
            std::uint32_t uiPass = p;
            if (!spShader->AppendRenderPass(uiPass)) {
                // A shader with fewer passes than planned would draw wrongly.
                uiError = ERROR_SHADER_REFUSED;
                uiFailedPass = p;
                break;
            }
            if (kPass.m_bAlphaOverride &&
                !spShader->SetAlphaOverride(uiPass, kPass.m_bAlphaBlend, kPass.m_bUsePreviousSrcBlendMode,
                                            kPass.m_eSrcBlendMode, kPass.m_bUsePreviousDestBlendMode,
                                            kPass.m_eDestBlendMode)) {
                return nullptr;
            }
            uiError = SetupShaderPass(kPass.m_kVertexDesc, kPass.m_kGeometryDesc, kPass.m_kPixelDesc,
                                      kPass.m_kObjectOffsets, spShader, uiPass);
            uiFailedPass = uiPass;
        }
        if (uiError == 0) {
            return spShader;
        }
        spShader = nullptr;
        bPassFailed = true;
        if (!pfnFallback) {
            continue;
        }
        if (pfnFallback(kDescriptor, uiError, uiFailedPass, pkPasses, m_uiMaxPassCount, uiCount, uiState)) {
            // A fallback that keeps answering true while the pass keeps
            // failing would never end the build.
            if (++uiRetries > MAX_FALLBACK_RETRIES) {
                return nullptr;
            }
        } else {
            bRegenerate = true;
        }
    }
}

std::uint32_t NiFragmentMaterial::SetupShaderPass(const NiMaterialDescriptor& kVertexDesc,
                                                  const NiMaterialDescriptor& kGeometryDesc,
                                                  const NiMaterialDescriptor& kPixelDesc,
                                                  const NiObjectOffsetArray& kObjectOffsets,
                                                  NiShader* pkShader, std::uint32_t uiPassIndex) {
    if (!pkShader || !pkShader->IsGPUProgramShader()) {
        return ERROR_SHADER_REFUSED;
    }
    NiMaterialResourceArray akUniforms[PROGRAM_TYPE_COUNT];
    // Indexed vertex, geometry, pixel: the order the programs are attached.
    NiGPUProgramPtr aspPrograms[PROGRAM_TYPE_COUNT];
    aspPrograms[0] = GetVertexProgram(kVertexDesc, akUniforms[0]);
    aspPrograms[1] = GetGeometryProgram(kGeometryDesc, akUniforms[1]);
    aspPrograms[2] = GetPixelProgram(kPixelDesc, akUniforms[2]);

    std::uint32_t uiError = VerifyShaderPrograms(aspPrograms[0], aspPrograms[1], aspPrograms[2]);
    if (uiError != 0) {
        return uiError;
    }
    for (std::uint32_t t = 0; t < PROGRAM_TYPE_COUNT; ++t) {
        if (!aspPrograms[t]) {
            continue;
        }
        std::uint32_t uiProgramType = 0;
        if (!pkShader->SetGPUProgram(uiPassIndex, aspPrograms[t], uiProgramType)) {
            return ERROR_SHADER_REFUSED;
        }
        NiShaderConstantMap* pkMap = pkShader->GetShaderConstantMap(uiPassIndex, uiProgramType, 0);
        if (!pkMap) {
            return ERROR_CONSTANT_MAP;
        }
        NiMaterialResourceArray& kUniforms = akUniforms[t];
        for (std::uint32_t i = 0; i < kUniforms.GetSize(); ++i) {
            NiMaterialResource* pkResource = kUniforms.GetAt(i);
            if (pkResource &&
                !AddResourceToShaderConstantMap(pkShader, pkMap, pkResource, kVertexDesc, kGeometryDesc,
                                                kPixelDesc, kObjectOffsets, uiPassIndex, uiProgramType)) {
                return ERROR_CONSTANT_MAP;
            }
        }
    }
    return 0;
}

NiGPUProgram* NiFragmentMaterial::LookupProgram(std::uint32_t uiProgramType,
                                                const NiMaterialDescriptor& kDescriptor,
                                                NiMaterialResourceArray& kUniforms) {
    NiSharedString kName = kDescriptor.GetProgramName();
    NiGPUProgramCache* pkCache = GetProgramCache(uiProgramType);
    if (!pkCache) {
        return nullptr;
    }
    bool bFailed = false;
    return pkCache->FindCachedProgram(kName.c_str(), kUniforms, bFailed);
}

NiGPUProgram* NiFragmentMaterial::GetVertexProgram(const NiMaterialDescriptor& kDescriptor,
                                                   NiMaterialResourceArray& kUniforms) {
    return LookupProgram(PROGRAM_VERTEX, kDescriptor, kUniforms);
}

NiGPUProgram* NiFragmentMaterial::GetGeometryProgram(const NiMaterialDescriptor& kDescriptor,
                                                     NiMaterialResourceArray& kUniforms) {
    return LookupProgram(PROGRAM_GEOMETRY, kDescriptor, kUniforms);
}

NiGPUProgram* NiFragmentMaterial::GetPixelProgram(const NiMaterialDescriptor& kDescriptor,
                                                  NiMaterialResourceArray& kUniforms) {
    return LookupProgram(PROGRAM_PIXEL, kDescriptor, kUniforms);
}

bool NiFragmentMaterial::AddResourceToShaderConstantMap(
    NiShader* pkShader, NiShaderConstantMap* pkMap, NiMaterialResource* pkResource,
    const NiMaterialDescriptor&, const NiMaterialDescriptor&, const NiMaterialDescriptor&,
    const NiObjectOffsetArray& kObjectOffsets, std::uint32_t uiPassIndex, std::uint32_t uiProgramType) {
    if (!pkShader || !pkMap || !pkResource) {
        return false;
    }
    const std::uint32_t uiExtra =
        (pkResource->GetCount() > 1 ? pkResource->GetCount() << 16 : 0) + pkResource->GetExtraData();
    const std::uint32_t uiObjectType = pkResource->GetObjectType();
    const std::uint32_t uiObjectOffset = fmd::FindObjectOffset(kObjectOffsets, uiProgramType, uiObjectType);

    switch (pkResource->GetSource()) {
        case NiMaterialResource::SOURCE_OBJECT:
            return pkMap->AddObjectEntry(pkResource->GetSemantic(), 0, pkResource->GetVariable(),
                                         pkResource->GetExtraData() + uiObjectOffset,
                                         uiObjectType) == NiShaderConstantMap::RESULT_OK;
        case NiMaterialResource::SOURCE_PREDEFINED: {
            if (fmd::SameText(pkResource->GetType(), "sampler2D") ||
                fmd::SameText(pkResource->GetType(), "samplerCUBE")) {
                int iStage = -1;
                const std::uint32_t uiOffset = uiObjectType == 0 ? 0 : uiObjectOffset;
                return pkShader->AssignTextureSampler(uiPassIndex, iStage, pkResource->GetSemantic(),
                                                      pkResource->GetVariable(),
                                                      pkResource->GetExtraData() + uiOffset);
            }
            return pkMap->AddPredefinedEntry(pkResource->GetSemantic(), uiExtra, 0,
                                             pkResource->GetVariable()) == NiShaderConstantMap::RESULT_OK;
        }
        case NiMaterialResource::SOURCE_ATTRIBUTE:
        case NiMaterialResource::SOURCE_GLOBAL: {
            if (fmd::SameText(pkResource->GetType(), "sampler")) {
                return false;
            }
            const std::uint32_t uiType = GetVariableType(pkResource->GetType().c_str());
            const std::uint32_t uiSize = GetVariableTypeSize(uiType);
            const NiSharedString& kName = pkResource->GetVariable();
            if (pkResource->GetSource() == NiMaterialResource::SOURCE_ATTRIBUTE) {
                return pkMap->AddAttributeEntry(kName, uiType, uiExtra, 0, 0, kName, uiSize, uiSize, nullptr,
                                                false) == NiShaderConstantMap::RESULT_OK;
            }
            NiShaderFactory::RegisterGlobalShaderConstant(kName, uiType, uiSize, nullptr);
            std::uint32_t uiDataSize = 0;
            const void* pvData = nullptr;
            NiShaderFactory::GetGlobalShaderConstant(kName, uiDataSize, pvData);
            const bool bAdded = pkMap->AddGlobalEntry(kName, uiType, uiExtra, 0, 0, kName, uiSize, uiSize,
                                                      pvData, false) == NiShaderConstantMap::RESULT_OK;
            NiShaderFactory::ReleaseGlobalShaderConstant(kName);
            return bAdded;
        }
        default:
            // Constants are written into the program text and never uniforms.
            return false;
    }
}

void NiFragmentMaterial::GetUVSetName(NiSharedString& kName, std::uint32_t uiIndex) const {
    char acName[32];
    std::snprintf(acName, sizeof(acName), "UVSet%d", static_cast<int>(uiIndex));
    kName = acName;
}

NiMaterialResource* NiFragmentMaterial::AddTextureSampler(NiMaterialNode* pkNode,
                                                          const NiSharedString& kBaseName,
                                                          std::uint32_t uiKind, std::uint32_t uiIndex,
                                                          std::uint32_t uiObjectType) {
    if (!pkNode) {
        return nullptr;
    }
    char acName[256];
    const char* pcBase = kBaseName.c_str() ? kBaseName.c_str() : "";
    if (uiIndex != 0) {
        std::snprintf(acName, sizeof(acName), "%s%d", pcBase, static_cast<int>(uiIndex));
    } else {
        std::snprintf(acName, sizeof(acName), "%s", pcBase);
    }
    return pkNode->AddOutput(NiSharedString(uiKind == 1 ? "samplerCUBE" : "sampler2D"), kBaseName,
                             NiSharedString(""), NiSharedString(acName), 1,
                             NiMaterialResource::SOURCE_PREDEFINED, uiObjectType, uiIndex);
}

NiMaterialResource* NiFragmentMaterial::AddPredefinedConstant(NiMaterialNode* pkNode, std::uint32_t uiMapping,
                                                              std::uint32_t uiMatrixRows,
                                                              std::uint32_t uiCount,
                                                              std::uint32_t uiExtraData) {
    NiSharedString kMappingName;
    if (!pkNode || !NiShaderConstantMap::GetPredefinedMappingName(uiMapping, kMappingName)) {
        return nullptr;
    }
    char acName[256];
    std::snprintf(acName, sizeof(acName), "g_%s", kMappingName.c_str());
    const std::uint32_t uiType = NiShaderConstantMap::GetPredefinedMappingType(uiMapping, uiMatrixRows);
    return pkNode->AddOutput(GetTypeString(uiType), kMappingName, NiSharedString(""), NiSharedString(acName),
                             uiCount, NiMaterialResource::SOURCE_PREDEFINED, 0, uiExtraData);
}

NiMaterialResource* NiFragmentMaterial::AddObjectConstant(NiMaterialNode* pkNode, std::uint32_t uiMapping,
                                                          std::uint32_t uiObjectType,
                                                          std::uint32_t uiObjectIndex, const char* pcPrefix,
                                                          std::uint32_t uiCount) {
    NiSharedString kMappingName;
    if (!pkNode || !NiShaderConstantMap::GetObjectMappingName(uiMapping, kMappingName)) {
        return nullptr;
    }
    const char* pcPrefixText = pcPrefix ? pcPrefix : "";
    char acName[256];
    if (uiObjectIndex == 1) {
        std::snprintf(acName, sizeof(acName), "g_%s%s", pcPrefixText, kMappingName.c_str());
    } else {
        std::snprintf(acName, sizeof(acName), "g_%s%s%d", pcPrefixText, kMappingName.c_str(),
                      static_cast<int>(uiObjectIndex));
    }
    const NiShaderConstantMap::ObjectLayout* pkLayout = NiShaderConstantMap::GetObjectLayout(uiMapping);
    const std::uint32_t uiType = pkLayout ? pkLayout->m_uiType : 0;
    return pkNode->AddOutput(GetTypeString(uiType), kMappingName, NiSharedString(""), NiSharedString(acName),
                             uiCount, NiMaterialResource::SOURCE_OBJECT, uiObjectType, uiObjectIndex);
}

NiMaterialResource* NiFragmentMaterial::AddAttributeConstant(NiMaterialNode* pkNode,
                                                             const NiSharedString& kName,
                                                             std::uint32_t uiType, std::uint32_t uiCount) {
    if (!pkNode) {
        return nullptr;
    }
    return pkNode->AddOutput(GetTypeString(uiType), kName, NiSharedString(""), kName, uiCount,
                             NiMaterialResource::SOURCE_ATTRIBUTE, 0, 0);
}

NiMaterialResource* NiFragmentMaterial::AddGlobalConstant(NiMaterialNode* pkNode, const NiSharedString& kName,
                                                          std::uint32_t uiType, std::uint32_t uiCount) {
    if (!pkNode) {
        return nullptr;
    }
    return pkNode->AddOutput(GetTypeString(uiType), kName, NiSharedString(""), kName, uiCount,
                             NiMaterialResource::SOURCE_GLOBAL, 0, 0);
}

NiMaterialNode* NiFragmentMaterial::FindFragmentNode(const NiSharedString& kName) const {
    for (std::uint32_t i = 0; i < m_kLibraries.GetSize(); ++i) {
        NiMaterialFragmentLibrary* pkLibrary = m_kLibraries.GetAt(i);
        if (!pkLibrary) {
            continue;
        }
        for (std::uint16_t n = 0; n < pkLibrary->GetNodeCount(); ++n) {
            NiMaterialFragmentNode* pkNode = pkLibrary->GetNode(n);
            if (pkNode && pkNode->GetName() == kName) {
                if (NiMaterialNode* pkCopy = pkNode->Clone()) {
                    return pkCopy;
                }
            }
        }
    }
    return nullptr;
}

std::uint16_t NiFragmentMaterial::AddShaderFallbackFunc(NiShaderFallbackFunc pfnFallback) {
    const std::uint16_t usIndex = m_kFallbacks.GetSize();
    m_kFallbacks.Add(pfnFallback);
    return usIndex;
}

std::uint32_t NiFragmentMaterial::GetProgramVersion(std::uint32_t uiProgramType) const {
    std::uint32_t uiVersion = 0;
    switch (uiProgramType) {
        case PROGRAM_VERTEX:
            uiVersion = m_usVertexProgramVersion;
            break;
        case PROGRAM_PIXEL:
            uiVersion = m_usPixelProgramVersion;
            break;
        case PROGRAM_GEOMETRY:
            uiVersion = m_usGeometryProgramVersion;
            break;
        default:
            break;
    }
    uiVersion <<= 16;
    for (std::uint32_t i = 0; i < m_kLibraries.GetSize(); ++i) {
        if (const NiMaterialFragmentLibrary* pkLibrary = m_kLibraries.GetAt(i)) {
            uiVersion += pkLibrary->GetVersion();
        }
    }
    return uiVersion;
}

std::uint32_t NiFragmentMaterial::GetMaxObjectOffset(const NiRenderPassDescriptor* pkPasses,
                                                     std::uint32_t uiObjectType, std::uint32_t uiCount) {
    std::uint32_t uiMax = 0;
    for (std::uint32_t p = uiCount; pkPasses && p-- > 0;) {
        const NiObjectOffsetArray& kOffsets = pkPasses[p].m_kObjectOffsets;
        for (std::uint32_t i = 0; i < kOffsets.GetSize(); ++i) {
            const NiObjectOffset& kOffset = kOffsets.GetAt(i);
            if (kOffset.m_uiObjectType == uiObjectType && kOffset.m_uiOffset > uiMax) {
                uiMax = kOffset.m_uiOffset;
            }
        }
        if (pkPasses[p].m_bResetObjectOffsets) {
            break;
        }
    }
    return uiMax;
}

void NiFragmentMaterial::SetProgramFailed(std::uint32_t uiProgramType,
                                          const NiMaterialDescriptor& kDescriptor) {
    NiSharedString kName = kDescriptor.GetProgramName();
    if (NiGPUProgramCache* pkCache = GetProgramCache(uiProgramType)) {
        pkCache->SetProgramFailed(kName.c_str());
    }
}

std::uint32_t NiFragmentMaterial::GetCachedShaderCount() const {
    std::uint32_t uiCount = 0;
    for (const NiMaterialArray<NiShaderPtr>& kBucket : m_akShaderBuckets) {
        uiCount += kBucket.GetSize();
    }
    return uiCount;
}

std::uint32_t NiFragmentMaterial::GetFailedDescriptorCount() const {
    std::uint32_t uiCount = 0;
    for (const NiMaterialArray<NiMaterialDescriptor>& kBucket : m_akFailedDescriptors) {
        uiCount += kBucket.GetSize();
    }
    return uiCount;
}
