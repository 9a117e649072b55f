// Test stand-ins of the fragment-material pipeline: a shader that takes GPU
// programs and records what the material asks of it, a constant map that
// records its entries, and a fragment material whose passes, programs and
// shaders the test scripts.
#pragma once

#include "engine/materials/fragment_material.h"
#include "engine/materials/shader_constant_mapping.h"

#include <cstdint>
#include <string>
#include <vector>

class NiTestConstantMap : public NiShaderConstantMap {
public:
    std::uint32_t AddObjectEntry(const NiSharedString& kKey, std::uint32_t uiRegister,
                                 const NiSharedString& kVariable, std::uint32_t uiExtra,
                                 std::uint32_t uiObjectType) override;
    std::uint32_t AddPredefinedEntry(const NiSharedString& kKey, std::uint32_t uiExtra,
                                     std::uint32_t uiRegister, const NiSharedString& kVariable) override;
    std::uint32_t AddAttributeEntry(const NiSharedString& kKey, std::uint32_t uiFlags, std::uint32_t uiExtra,
                                    std::uint32_t uiRegister, std::uint32_t uiRegisterCount,
                                    const NiSharedString& kVariable, std::uint32_t uiDataSize,
                                    std::uint32_t uiDataStride, const void* pvData, bool bCopyData) override;
    std::uint32_t AddGlobalEntry(const NiSharedString& kKey, std::uint32_t uiFlags, std::uint32_t uiExtra,
                                 std::uint32_t uiRegister, std::uint32_t uiRegisterCount,
                                 const NiSharedString& kVariable, std::uint32_t uiDataSize,
                                 std::uint32_t uiDataStride, const void* pvData, bool bCopyData) override;

    // "<kind>:<key>:<extra>" per entry, in order.
    std::vector<std::string> m_kEntries;
};

class NiTestFragmentShader : public NiShader {
public:
    NiShaderInstanceDescriptor* GetShaderInstanceDescriptor() override { return &m_kDescriptor; }
    bool IsGPUProgramShader() override { return m_bTakesPrograms; }
    bool AppendRenderPass(std::uint32_t& uiPassIndex) override;
    bool SetAlphaOverride(std::uint32_t uiPassIndex, bool bAlphaBlend, bool bUsePreviousSrcBlendMode,
                          std::uint32_t eSrcBlendMode, bool bUsePreviousDestBlendMode,
                          std::uint32_t eDestBlendMode) override {
        return true;
    }
    void SetUsesNiRenderState(bool bUses) override { m_bUsesNiRenderState = bUses; }
    bool SetGPUProgram(std::uint32_t uiPassIndex, NiGPUProgram* pkProgram,
                       std::uint32_t& uiProgramType) override;
    NiShaderConstantMap* GetShaderConstantMap(std::uint32_t uiPassIndex, std::uint32_t uiProgramType,
                                              std::uint32_t uiMapIndex) override {
        return m_spMap;
    }
    bool AssignTextureSampler(std::uint32_t uiPassIndex, int& iStage, const NiSharedString& kSemantic,
                              const NiSharedString& kVariable, std::uint32_t uiExtraData) override;

    NiFragmentShaderInstanceDescriptor m_kDescriptor;
    NiRefPtr<NiTestConstantMap> m_spMap = new NiTestConstantMap;
    bool m_bTakesPrograms = true;
    // Passes beyond this many are refused.
    std::uint32_t m_uiPassLimit = 16;
    std::uint32_t m_uiPassCount = 0;
    std::uint32_t m_uiProgramCount = 0;
    bool m_bUsesNiRenderState = false;
    std::vector<std::string> m_kSamplers;
};

// Descriptors are handed in by the test; each pass reads the vertex and pixel
// programs of its descriptors from the caches the test sets.
class NiTestFragmentMaterial : public NiFragmentMaterial {
public:
    NiTestFragmentMaterial(const char* pcName, NiMaterialFragmentLibrary* pkLibrary,
                           std::uint16_t usVertexVersion = 3, std::uint16_t usPixelVersion = 4);

    bool GetVertexInputSemantics(NiGeometry*, std::uint32_t, NiShaderDeclarationEntry*) override {
        return false;
    }
    bool GenerateDescriptor(NiGeometry* pkGeometry, const NiSkinInstance* pkSkin,
                            const NiPropertyState* pkProperties, const NiEffectState* pkEffects,
                            NiMaterialDescriptor& kDescriptor) override;
    std::uint32_t GenerateShaderDescArray(const NiMaterialDescriptor& kDescriptor,
                                          NiRenderPassDescriptor* pkPasses, std::uint32_t uiMaxCount,
                                          std::uint32_t& uiCount) override;
    std::uint32_t VerifyShaderPrograms(NiGPUProgram* pkVertex, NiGPUProgram* pkGeometry,
                                       NiGPUProgram* pkPixel) override;
    NiShader* CreateShader(const NiMaterialDescriptor& kDescriptor) override;
    bool SetupPackingRequirements(NiShader* pkShader, const NiMaterialDescriptor& kDescriptor,
                                  NiRenderPassDescriptor* pkPasses, std::uint32_t uiCount) override {
        return true;
    }

    using NiFragmentMaterial::EmptyShaderCache;

    // What GenerateDescriptor reports (false: no descriptor).
    NiMaterialDescriptor m_kGeometryDescriptor;
    bool m_bDescriptorOK = true;
    // Passes made by GenerateShaderDescArray: each gets vertex descriptor
    // words (p + 1, 0, 0, 0) and pixel words (p + 101, 0, 0, 0).
    std::uint32_t m_uiPasses = 1;
    std::uint32_t m_uiGenerateCalls = 0;
    std::uint32_t m_uiCreateCalls = 0;
    // Applied to every shader made.
    std::uint32_t m_uiShaderPassLimit = 16;
    bool m_bShaderTakesPrograms = true;
    NiRefPtr<NiTestFragmentShader> m_spLastShader;
};

// A cache that answers FindCachedProgram from programs the test stores
// under descriptor words, each with the given uniforms.
class NiTestLookupCache : public NiGPUProgramCache {
public:
    NiTestLookupCache() : NiGPUProgramCache(1, false, true) {}
    NiSharedString GetShaderLanguage() const override { return NiSharedString("hlsl"); }
    NiSharedString GetPlatformName() const override { return NiSharedString("DX9"); }
    bool WriteProgram(NiBinaryStream&, NiGPUProgram*) override { return false; }
    bool ReadProgram(NiBinaryStream&, const NiSharedString&, NiGPUProgramPtr&, bool) override {
        return false;
    }
    // The program of a descriptor whose first word is uiWord0 (others 0).
    void AddProgram(std::uint32_t uiWord0, NiGPUProgram* pkProgram,
                    std::vector<NiMaterialResourcePtr> kUniforms = {});
};
