#include "engine/materials/fragment_material_testutil.h"

#include "engine/main/gpu_program.h"

std::uint32_t NiTestConstantMap::AddObjectEntry(const NiSharedString& kKey, std::uint32_t,
                                                const NiSharedString&, std::uint32_t uiExtra,
                                                std::uint32_t uiObjectType) {
    m_kEntries.push_back("object:" + std::string(kKey.c_str() ? kKey.c_str() : "") + ":" +
                         std::to_string(uiExtra) + ":" + std::to_string(uiObjectType));
    return RESULT_OK;
}

std::uint32_t NiTestConstantMap::AddPredefinedEntry(const NiSharedString& kKey, std::uint32_t uiExtra,
                                                    std::uint32_t, const NiSharedString&) {
    m_kEntries.push_back("predefined:" + std::string(kKey.c_str() ? kKey.c_str() : "") + ":" +
                         std::to_string(uiExtra));
    return RESULT_OK;
}

std::uint32_t NiTestConstantMap::AddAttributeEntry(const NiSharedString& kKey, std::uint32_t uiFlags,
                                                   std::uint32_t uiExtra, std::uint32_t, std::uint32_t,
                                                   const NiSharedString&, std::uint32_t uiDataSize,
                                                   std::uint32_t, const void*, bool) {
    m_kEntries.push_back("attribute:" + std::string(kKey.c_str() ? kKey.c_str() : "") + ":" +
                         std::to_string(uiFlags) + ":" + std::to_string(uiDataSize));
    return RESULT_OK;
}

std::uint32_t NiTestConstantMap::AddGlobalEntry(const NiSharedString& kKey, std::uint32_t uiFlags,
                                                std::uint32_t uiExtra, std::uint32_t, std::uint32_t,
                                                const NiSharedString&, std::uint32_t uiDataSize,
                                                std::uint32_t, const void* pvData, bool) {
    m_kEntries.push_back("global:" + std::string(kKey.c_str() ? kKey.c_str() : "") + ":" +
                         std::to_string(uiFlags) + ":" + std::to_string(uiDataSize) +
                         (pvData ? ":data" : ":nodata"));
    return RESULT_OK;
}

bool NiTestFragmentShader::AppendRenderPass(std::uint32_t& uiPassIndex) {
    if (m_uiPassCount >= m_uiPassLimit) {
        return false;
    }
    uiPassIndex = m_uiPassCount++;
    return true;
}

bool NiTestFragmentShader::SetGPUProgram(std::uint32_t, NiGPUProgram* pkProgram,
                                         std::uint32_t& uiProgramType) {
    ++m_uiProgramCount;
    uiProgramType = pkProgram->GetProgramType();
    return true;
}

bool NiTestFragmentShader::AssignTextureSampler(std::uint32_t, int& iStage, const NiSharedString& kSemantic,
                                                const NiSharedString&, std::uint32_t uiExtraData) {
    m_kSamplers.push_back(std::string(kSemantic.c_str() ? kSemantic.c_str() : "") + ":" +
                          std::to_string(uiExtraData));
    iStage = 0;
    return true;
}

NiTestFragmentMaterial::NiTestFragmentMaterial(const char* pcName, NiMaterialFragmentLibrary* pkLibrary,
                                               std::uint16_t usVertexVersion, std::uint16_t usPixelVersion)
    : NiFragmentMaterial(NiSharedString(pcName), pkLibrary, usVertexVersion, usPixelVersion) {}

bool NiTestFragmentMaterial::GenerateDescriptor(NiGeometry*, const NiSkinInstance*, const NiPropertyState*,
                                                const NiEffectState*, NiMaterialDescriptor& kDescriptor) {
    kDescriptor = m_kGeometryDescriptor;
    return m_bDescriptorOK;
}

std::uint32_t NiTestFragmentMaterial::GenerateShaderDescArray(const NiMaterialDescriptor&,
                                                              NiRenderPassDescriptor* pkPasses,
                                                              std::uint32_t uiMaxCount,
                                                              std::uint32_t& uiCount) {
    ++m_uiGenerateCalls;
    uiCount = m_uiPasses < uiMaxCount ? m_uiPasses : uiMaxCount;
    for (std::uint32_t p = 0; p < uiCount; ++p) {
        pkPasses[p].m_kVertexDesc = NiMaterialDescriptor();
        pkPasses[p].m_kVertexDesc.m_auiWords[0] = p + 1;
        pkPasses[p].m_kPixelDesc = NiMaterialDescriptor();
        pkPasses[p].m_kPixelDesc.m_auiWords[0] = p + 101;
    }
    return 0;
}

std::uint32_t NiTestFragmentMaterial::VerifyShaderPrograms(NiGPUProgram* pkVertex, NiGPUProgram*,
                                                           NiGPUProgram* pkPixel) {
    const std::uint32_t uiVertex = pkVertex ? 0u : static_cast<std::uint32_t>(ERROR_VERTEX_PROGRAM_MISSING);
    const std::uint32_t uiPixel = pkPixel ? 0u : static_cast<std::uint32_t>(ERROR_PIXEL_PROGRAM_MISSING);
    return uiVertex | uiPixel;
}

NiShader* NiTestFragmentMaterial::CreateShader(const NiMaterialDescriptor& kDescriptor) {
    ++m_uiCreateCalls;
    m_spLastShader = new NiTestFragmentShader;
    m_spLastShader->m_kDescriptor.m_kDescriptor = kDescriptor;
    m_spLastShader->m_uiPassLimit = m_uiShaderPassLimit;
    m_spLastShader->m_bTakesPrograms = m_bShaderTakesPrograms;
    return m_spLastShader;
}

void NiTestLookupCache::AddProgram(std::uint32_t uiWord0, NiGPUProgram* pkProgram,
                                   std::vector<NiMaterialResourcePtr> kUniforms) {
    NiMaterialDescriptor kDescriptor;
    kDescriptor.m_auiWords[0] = uiWord0;
    NiGPUProgramCacheEntryPtr spEntry = new NiGPUProgramCacheEntry;
    spEntry->SetProgram(pkProgram);
    for (NiMaterialResourcePtr& spUniform : kUniforms) {
        spEntry->GetUniforms().Add(spUniform);
    }
    StoreEntry(kDescriptor.GetProgramName(), spEntry);
}
