// Generated materials: a fragment material condenses a geometry's state into
// a material descriptor, finds the shader for it in a 37-bucket hash, and on
// a miss has the concrete material split the descriptor into render passes
// whose programs come from the material's program caches (or are generated
// from fragment nodes). Fallback functions may edit failing passes; a
// descriptor that cannot be built at all is remembered as failed.
#pragma once

#include "engine/main/material.h"
#include "engine/main/shader.h"
#include "engine/main/tarray.h"
#include "engine/materials/gpu_program_cache.h"
#include "engine/materials/material_arrays.h"
#include "engine/materials/material_nodes.h"

#include <cstdint>

class NiShaderConstantMap;

// The key of a shader or of one program: an identifier (the kind of
// descriptor) and four words whose bit fields belong to the material. New
// records are all zero.
struct NiMaterialDescriptor {
    static constexpr std::uint32_t WORD_COUNT = 4;

    NiSharedString m_kIdentifier;
    std::uint32_t m_auiWords[WORD_COUNT] = {};

    // Same identifier handle and the same four words.
    bool IsEqual(const NiMaterialDescriptor& kOther) const;
    bool operator==(const NiMaterialDescriptor& kOther) const { return IsEqual(kOther); }

    // ((w1 * 33 + w2) * 33 + w3) * 33 + w4, wrapping; the identifier does
    // not enter it.
    std::uint32_t GetHash() const;
    // "%.8X-%.8X-%.8X-%.8X" of the words (35 characters); the program caches
    // key their programs by it.
    NiSharedString GetProgramName() const;
};

// Per program type and object type, the first object index a pass uses.
struct NiObjectOffset {
    std::uint32_t m_uiProgramType = 0;
    std::uint32_t m_uiObjectType = 0;
    std::uint32_t m_uiOffset = 0;
};

using NiObjectOffsetArray = NiMaterialArray<NiObjectOffset>;

// One render pass as the concrete material plans it.
struct NiRenderPassDescriptor : public NiMemObject {
    // The codes of the alpha property.
    static constexpr std::uint32_t ALPHA_SRCALPHA = 6;
    static constexpr std::uint32_t ALPHA_INVSRCALPHA = 7;

    NiMaterialDescriptor m_kVertexDesc;
    NiMaterialDescriptor m_kGeometryDesc;
    NiMaterialDescriptor m_kPixelDesc;
    bool m_bUsesNiRenderState = false;
    bool m_bAlphaOverride = false;
    bool m_bAlphaBlend = false;
    bool m_bResetObjectOffsets = false;
    NiObjectOffsetArray m_kObjectOffsets;
    bool m_bUsePreviousSrcBlendMode = false;
    bool m_bUsePreviousDestBlendMode = false;
    std::uint32_t m_eSrcBlendMode = ALPHA_SRCALPHA;
    std::uint32_t m_eDestBlendMode = ALPHA_INVSRCALPHA;
};

// Edits the passes after pass uiFailedPass failed with uiError: true when
// the build may be retried with the edited passes, false when it cannot help.
// ruiState is the function's own word, 0 when it is first called for a build.
using NiShaderFallbackFunc = bool (*)(const NiMaterialDescriptor& kDescriptor, std::uint32_t uiError,
                                      std::uint32_t uiFailedPass, NiRenderPassDescriptor* pkPasses,
                                      std::uint32_t uiMaxCount, std::uint32_t& uiCount,
                                      std::uint32_t& uiState);

// What a fragment material remembers about a shader it made: the material
// descriptor the shader was built for.
class NiFragmentShaderInstanceDescriptor : public NiShader::NiShaderInstanceDescriptor {
    NiDeclareRTTI;

public:
    NiMaterialDescriptor m_kDescriptor;
};

class NiFragmentMaterial : public NiMaterial {
    NiDeclareRTTI;

public:
    static constexpr std::uint32_t CACHE_BUCKETS = 37;
    static constexpr std::uint32_t PROGRAM_TYPE_COUNT = 3;
    enum ProgramType : std::uint32_t {
        PROGRAM_VERTEX = 0,
        PROGRAM_PIXEL = 1,
        PROGRAM_GEOMETRY = 2,
    };
    // Error bits of a pass build (0: success).
    enum Error : std::uint32_t {
        ERROR_PIXEL_PROGRAM_MISSING = 1,
        ERROR_GEOMETRY_PROGRAM_MISSING = 2,
        ERROR_VERTEX_PROGRAM_MISSING = 4,
        ERROR_FOREIGN_DESCRIPTOR = 8,
        ERROR_SHADER_REFUSED = 16,
        ERROR_CONSTANT_MAP = 32,
    };
    // Variable type codes.
    enum VariableType : std::uint32_t {
        TYPE_UNDEFINED = 0,
        TYPE_BOOL = 1,
        TYPE_UNUSED = 2,
        TYPE_INT = 3,
        TYPE_FLOAT = 4,
        TYPE_FLOAT2 = 5,
        TYPE_FLOAT3 = 6,
        TYPE_FLOAT4 = 7,
        TYPE_FLOAT3X3 = 8,
        TYPE_FLOAT4X4 = 9,
        TYPE_COLOR = 10,
        TYPE_SAMPLER = 11,
        TYPE_COUNT = 12,
    };
    // How many times in one build a fallback may answer true while the pass
    // keeps failing before the build is given up.
    static constexpr std::uint32_t MAX_FALLBACK_RETRIES = 64;

    ~NiFragmentMaterial() override;

    // The descriptor when its class record chain reaches the fragment
    // descriptor's, else null.
    static NiFragmentShaderInstanceDescriptor* GetFragmentDescriptor(
        NiShader::NiShaderInstanceDescriptor* pkDescriptor);

    // Slot 3.
    bool IsShaderCurrent(NiShader* pkShader, NiGeometry* pkGeometry, const NiSkinInstance* pkSkin,
                         const NiPropertyState* pkProperties, const NiEffectState* pkEffects,
                         std::uint32_t uiMaterialExtraData) override;
    // Slot 4; the implementation argument is not used.
    NiShader* GetCurrentShader(NiGeometry* pkGeometry, const NiSkinInstance* pkSkin,
                               const NiPropertyState* pkProperties, const NiEffectState* pkEffects,
                               std::uint32_t uiMaterialExtraData) override;
    // Slot 6: releases every cached shader and clears the program caches.
    void UnloadShaders() override;
    // Slot 7: hands the directory to every program cache.
    void SetWorkingDirectory(const char* pcDirectory) override;
    // Slots 8-9: build the shader ahead of drawing.
    virtual bool PrecacheShader(const NiMaterialDescriptor& kDescriptor);
    virtual bool PrecacheShaderForGeometry(NiGeometry* pkGeometry, const NiSkinInstance* pkSkin,
                                           const NiPropertyState* pkProperties,
                                           const NiEffectState* pkEffects, std::uint32_t uiMaterialExtraData);
    // Slots 10-11. Another cache (or null) than the one held empties the
    // shader cache and the failed-descriptor memo.
    virtual void SetProgramCache(NiGPUProgramCache* pkCache, std::uint32_t uiProgramType);
    virtual NiGPUProgramCache* GetProgramCache(std::uint32_t uiProgramType) const;
    // Slot 12.
    virtual void LoadProgramCaches();
    // Slot 13: the concrete materials register their fallbacks here.
    virtual void AddDefaultFallbacks() {}
    // Slots 14-15: the descriptor hash modulo 37.
    virtual std::uint32_t GetDescriptorHash(const NiMaterialDescriptor& kDescriptor) const;
    virtual std::uint32_t GetCacheBucket(const NiMaterialDescriptor& kDescriptor) const;
    // Slots 16-17: HLSL type text and type code.
    virtual std::uint32_t GetVariableType(const char* pcType) const;
    virtual NiSharedString GetTypeString(std::uint32_t uiType) const;
    // Slot 18: the geometry's material descriptor.
    virtual bool GenerateDescriptor(NiGeometry* pkGeometry, const NiSkinInstance* pkSkin,
                                    const NiPropertyState* pkProperties, const NiEffectState* pkEffects,
                                    NiMaterialDescriptor& kDescriptor) = 0;
    // Slot 19: the cached shader of the descriptor, else a newly built one;
    // null when none can be built.
    virtual NiShader* GetShader(const NiMaterialDescriptor& kDescriptor);
    // Slot 20: attaches the pass's programs and fills its constant maps.
    virtual std::uint32_t SetupShaderPass(const NiMaterialDescriptor& kVertexDesc,
                                          const NiMaterialDescriptor& kGeometryDesc,
                                          const NiMaterialDescriptor& kPixelDesc,
                                          const NiObjectOffsetArray& kObjectOffsets, NiShader* pkShader,
                                          std::uint32_t uiPassIndex);
    // Slots 21-23: cache lookups by program name.
    virtual NiGPUProgram* GetVertexProgram(const NiMaterialDescriptor& kDescriptor,
                                           NiMaterialResourceArray& kUniforms);
    virtual NiGPUProgram* GetGeometryProgram(const NiMaterialDescriptor& kDescriptor,
                                             NiMaterialResourceArray& kUniforms);
    virtual NiGPUProgram* GetPixelProgram(const NiMaterialDescriptor& kDescriptor,
                                          NiMaterialResourceArray& kUniforms);
    // Slot 24: the render passes of a material descriptor.
    virtual std::uint32_t GenerateShaderDescArray(const NiMaterialDescriptor& kDescriptor,
                                                  NiRenderPassDescriptor* pkPasses, std::uint32_t uiMaxCount,
                                                  std::uint32_t& uiCount) = 0;
    // Slot 25: the missing-program bits.
    virtual std::uint32_t VerifyShaderPrograms(NiGPUProgram* pkVertex, NiGPUProgram* pkGeometry,
                                               NiGPUProgram* pkPixel) = 0;
    // Slot 26.
    virtual bool AddResourceToShaderConstantMap(NiShader* pkShader, NiShaderConstantMap* pkMap,
                                                NiMaterialResource* pkResource,
                                                const NiMaterialDescriptor& kVertexDesc,
                                                const NiMaterialDescriptor& kGeometryDesc,
                                                const NiMaterialDescriptor& kPixelDesc,
                                                const NiObjectOffsetArray& kObjectOffsets,
                                                std::uint32_t uiPassIndex, std::uint32_t uiProgramType);
    // Slot 27: a new shader carrying the descriptor (null when none).
    virtual NiShader* CreateShader(const NiMaterialDescriptor& kDescriptor) = 0;
    // Slot 28: fills the shader's vertex declaration.
    virtual bool SetupPackingRequirements(NiShader* pkShader, const NiMaterialDescriptor& kDescriptor,
                                          NiRenderPassDescriptor* pkPasses, std::uint32_t uiCount) = 0;
    // Slot 29: "UVSet<index>".
    virtual void GetUVSetName(NiSharedString& kName, std::uint32_t uiIndex) const;
    // Slots 30-34: uniform outputs of a node (an output of that variable
    // name is returned unchanged).
    virtual NiMaterialResource* AddTextureSampler(NiMaterialNode* pkNode, const NiSharedString& kBaseName,
                                                  std::uint32_t uiKind, std::uint32_t uiIndex,
                                                  std::uint32_t uiObjectType);
    virtual NiMaterialResource* AddPredefinedConstant(NiMaterialNode* pkNode, std::uint32_t uiMapping,
                                                      std::uint32_t uiMatrixRows, std::uint32_t uiCount,
                                                      std::uint32_t uiExtraData);
    virtual NiMaterialResource* AddObjectConstant(NiMaterialNode* pkNode, std::uint32_t uiMapping,
                                                  std::uint32_t uiObjectType, std::uint32_t uiObjectIndex,
                                                  const char* pcPrefix, std::uint32_t uiCount);
    virtual NiMaterialResource* AddAttributeConstant(NiMaterialNode* pkNode, const NiSharedString& kName,
                                                     std::uint32_t uiType, std::uint32_t uiCount);
    virtual NiMaterialResource* AddGlobalConstant(NiMaterialNode* pkNode, const NiSharedString& kName,
                                                  std::uint32_t uiType, std::uint32_t uiCount);
    // Slot 35: a copy of the first node of that name in the libraries.
    virtual NiMaterialNode* FindFragmentNode(const NiSharedString& kName) const;

    // Appends a fallback; returns its index.
    std::uint16_t AddShaderFallbackFunc(NiShaderFallbackFunc pfnFallback);
    // The type's version in the upper half plus the sum of the library
    // versions.
    std::uint32_t GetProgramVersion(std::uint32_t uiProgramType) const;
    // The largest offset of that object type, scanning back from the last
    // pass to the first one that resets the offsets; 0 when none.
    static std::uint32_t GetMaxObjectOffset(const NiRenderPassDescriptor* pkPasses,
                                            std::uint32_t uiObjectType, std::uint32_t uiCount);
    // Records the descriptor's program name as failed in that type's cache.
    void SetProgramFailed(std::uint32_t uiProgramType, const NiMaterialDescriptor& kDescriptor);
    // Size in bytes of a type code's value (0 past the table).
    static std::uint32_t GetVariableTypeSize(std::uint32_t uiType);

    std::uint32_t GetLibraryCount() const { return m_kLibraries.GetSize(); }
    NiMaterialFragmentLibrary* GetLibrary(std::uint32_t uiIndex) const {
        return uiIndex < m_kLibraries.GetSize() ? m_kLibraries.GetAt(uiIndex).Get() : nullptr;
    }
    void AddLibrary(NiMaterialFragmentLibrary* pkLibrary);

    std::uint16_t GetVertexProgramVersion() const { return m_usVertexProgramVersion; }
    std::uint16_t GetPixelProgramVersion() const { return m_usPixelProgramVersion; }
    std::uint16_t GetGeometryProgramVersion() const { return m_usGeometryProgramVersion; }
    std::uint32_t GetMaxPassCount() const { return m_uiMaxPassCount; }
    std::uint32_t GetCachedShaderCount() const;
    std::uint32_t GetFailedDescriptorCount() const;

protected:
    // Registers the material under its name; a non-null library is the
    // first of its list.
    NiFragmentMaterial(const NiSharedString& kName, NiMaterialFragmentLibrary* pkLibrary,
                       std::uint16_t usVertexProgramVersion, std::uint16_t usPixelProgramVersion);

    void EmptyShaderCache();

    NiMaterialArray<NiMaterialFragmentLibraryPtr> m_kLibraries;
    NiGPUProgramCachePtr m_aspProgramCaches[PROGRAM_TYPE_COUNT];
    NiMaterialArray<NiShaderPtr> m_akShaderBuckets[CACHE_BUCKETS];
    NiMaterialArray<NiMaterialDescriptor> m_akFailedDescriptors[CACHE_BUCKETS];
    NiTPrimitiveArray<NiShaderFallbackFunc> m_kFallbacks;
    std::uint32_t m_uiMaxPassCount = 10;
    std::uint16_t m_usVertexProgramVersion;
    std::uint16_t m_usGeometryProgramVersion = 0;
    std::uint16_t m_usPixelProgramVersion;

private:
    NiShader* FindCachedShader(const NiMaterialDescriptor& kDescriptor) const;
    bool IsDescriptorFailed(const NiMaterialDescriptor& kDescriptor) const;
    // One build of GetShader's loop; null when no shader could be made.
    NiShaderPtr BuildShader(const NiMaterialDescriptor& kDescriptor, NiRenderPassDescriptor* pkPasses);
    NiGPUProgram* LookupProgram(std::uint32_t uiProgramType, const NiMaterialDescriptor& kDescriptor,
                                NiMaterialResourceArray& kUniforms);
};

class NiStandardVertexProgramDescriptor;
class NiStandardPixelProgramDescriptor;

class NiStandardMaterial : public NiFragmentMaterial {
    NiDeclareRTTI;

public:
    // The number of maps whose texture coordinates the split assigns.
    static constexpr std::uint32_t MAX_UV_MAPS = 12;

    // Splits a standard material descriptor into pass 0 (vertex and pixel
    // program descriptors); the pass count grows by one. 8 for any other
    // kind of descriptor (or no room for a pass), nothing written.
    std::uint32_t GenerateShaderDescArray(const NiMaterialDescriptor& kDescriptor,
                                          NiRenderPassDescriptor* pkPasses, std::uint32_t uiMaxCount,
                                          std::uint32_t& uiCount) override;
    // 4 without a vertex program, 1 without a pixel program; the standard
    // material makes no geometry programs.
    std::uint32_t VerifyShaderPrograms(NiGPUProgram* pkVertex, NiGPUProgram* pkGeometry,
                                       NiGPUProgram* pkPixel) override;
    // The streams the generated programs read: position, blend weights and
    // indices of a skinned geometry, then normal, colour, texture sets,
    // binormal and tangent as the geometry has them. Always true.
    bool GetVertexInputSemantics(NiGeometry* pkGeometry, std::uint32_t uiMaterialExtraData,
                                 NiShaderDeclarationEntry* pkList) override;
    NiGPUProgram* GetGeometryProgram(const NiMaterialDescriptor&, NiMaterialResourceArray&) override {
        return nullptr;
    }

    // Texture-coordinate outputs of uiMapCount maps (UV set and transform
    // bit each; maps past the twelfth are skipped): untransformed maps on
    // one set share an output, numbered by set; each transformed map gets an
    // output of its own after those.
    static void AssignTextureCoordinates(const std::uint32_t* puiUVSets, const bool* pbTransforms,
                                         std::uint32_t uiMapCount, NiStandardVertexProgramDescriptor& kVertex,
                                         NiStandardPixelProgramDescriptor& kPixel);

protected:
    using NiFragmentMaterial::NiFragmentMaterial;

    NiSharedString m_kOwnName;
};

class NiVSMBlurMaterial : public NiFragmentMaterial {
    NiDeclareRTTI;

protected:
    using NiFragmentMaterial::NiFragmentMaterial;

    NiSharedString m_kOwnName;
};
