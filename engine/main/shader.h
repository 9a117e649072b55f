// The renderer-independent shader: one named implementation (technique) of a
// shading program set. The base draws nothing: every per-draw hook answers 0
// or false; the renderer's shader classes fill them in.
#pragma once

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/rtti.h"
#include "engine/main/shared_string.h"

#include <cstdint>

class NiBound;
class NiEffectState;
class NiGeometry;
class NiPropertyState;
class NiGPUProgram;
class NiRenderer;
class NiShaderConstantMap;
struct NiShaderDeclarationEntry;
class NiSkinInstance;
class NiTransform;

// Everything a per-draw hook may look at.
struct NiShaderDrawState {
    NiRenderer* m_pkRenderer = nullptr;
    NiGeometry* m_pkGeometry = nullptr;
    const NiSkinInstance* m_pkSkin = nullptr;
    const NiPropertyState* m_pkProperties = nullptr;
    const NiEffectState* m_pkEffects = nullptr;
    const NiTransform* m_pkWorld = nullptr;
    const NiBound* m_pkWorldBound = nullptr;
};

class NiShader : public NiRefObject {
public:
    static const NiRTTI ms_RTTI;

    // What a material remembers about the shader it made for a geometry; the
    // kinds walk their class records (first operation) for casts.
    class NiShaderInstanceDescriptor : public NiMemObject {
    public:
        static const NiRTTI ms_RTTI;
        virtual ~NiShaderInstanceDescriptor() = default;
        virtual const NiRTTI* GetRTTI() const { return &ms_RTTI; }
    };

    NiShader() = default;
    ~NiShader() override = default;

    // Slot 2.
    virtual const NiRTTI* GetRTTI() const { return &ms_RTTI; }
    // Slots 3-5.
    virtual bool IsInitialized() { return m_bInitialized; }
    virtual bool Initialize() {
        m_bInitialized = true;
        return true;
    }
    // Prepares a geometry for drawing with this shader (after the geometry
    // took the shader from its material).
    virtual bool SetupGeometry(NiGeometry* pkGeometry) { return true; }

    // Slots 6-13: the per-draw pipeline.
    virtual std::uint32_t PreProcessPipeline(NiShaderDrawState& kState) { return 0; }
    virtual std::uint32_t UpdatePipeline(NiShaderDrawState& kState) { return 0; }
    virtual std::uint32_t SetupRenderingPass(NiShaderDrawState& kState) { return 0; }
    virtual std::uint32_t SetupTransformations(NiShaderDrawState& kState) { return 0; }
    virtual std::uint32_t SetupShaderPrograms(NiShaderDrawState& kState) { return 0; }
    virtual std::uint32_t UpdateConstants(NiShaderDrawState& kState) { return 0; }
    virtual std::uint32_t FirstPass() { return 0; }
    virtual std::uint32_t NextPass() { return 0; }

    // Slot 14: the vertex-input list of a shader that wants positions only
    // (position, then the end of the list; pkList holds at least two).
    virtual bool ResetPassRecord(NiShaderDeclarationEntry* pkList);

    // Slots 15-25.
    virtual std::uint32_t PostRender(NiShaderDrawState& kState) { return 0; }
    virtual std::uint32_t PostProcessPipeline(NiShaderDrawState& kState) { return 0; }
    virtual std::uint32_t GetPassCount() { return 0; }
    virtual std::uint32_t GetCurrentPass() { return 0; }
    virtual bool IsSkinned() { return false; }
    virtual bool WantsBinormalTangent() { return false; }
    virtual bool UsesSoftwareVertexProcessing() { return false; }
    virtual bool TransposesBones() { return false; }
    virtual std::uint32_t GetBoneMatrixRegisters() { return 0; }
    virtual bool SetupTextures(NiShaderDrawState& kState) { return false; }
    virtual bool IsGenerated() { return false; }

    // What the generating material remembers about this shader (null for a
    // shader no material generated).
    virtual NiShaderInstanceDescriptor* GetShaderInstanceDescriptor() { return nullptr; }

    // The operations a generating material builds a shader with. The base
    // takes no programs and refuses every one of them.
    virtual bool IsGPUProgramShader() { return false; }
    // Appends an empty render pass and reports its index.
    virtual bool AppendRenderPass(std::uint32_t& uiPassIndex) { return false; }
    virtual bool SetAlphaOverride(std::uint32_t uiPassIndex, bool bAlphaBlend, bool bUsePreviousSrcBlendMode,
                                  std::uint32_t eSrcBlendMode, bool bUsePreviousDestBlendMode,
                                  std::uint32_t eDestBlendMode) {
        return false;
    }
    virtual void SetUsesNiRenderState(bool bUses) {}
    // Attaches the program to the pass and reports its kind (0 vertex,
    // 1 pixel).
    virtual bool SetGPUProgram(std::uint32_t uiPassIndex, NiGPUProgram* pkProgram,
                               std::uint32_t& uiProgramType) {
        return false;
    }
    // The pass's constant map for the program kind, made when the pass has
    // none; null when there can be none.
    virtual NiShaderConstantMap* GetShaderConstantMap(std::uint32_t uiPassIndex, std::uint32_t uiProgramType,
                                                      std::uint32_t uiMapIndex) {
        return nullptr;
    }
    // Binds a texture sampler of the pass; iStage -1 lets the shader choose.
    virtual bool AssignTextureSampler(std::uint32_t uiPassIndex, int& iStage, const NiSharedString& kSemantic,
                                      const NiSharedString& kVariable, std::uint32_t uiExtraData) {
        return false;
    }

    const NiSharedString& GetName() const { return m_kName; }
    void SetName(const NiSharedString& kName) { m_kName = kName; }
    std::uint32_t GetImplementation() const { return m_uiImplementation; }
    void SetImplementation(std::uint32_t uiImplementation) { m_uiImplementation = uiImplementation; }

    // The name of the first vertex input kind (positions), as shaders name it.
    static const char* GetFirstVertexSemanticName() { return "POSITION"; }

protected:
    NiSharedString m_kName;
    std::uint32_t m_uiImplementation = 0;
    bool m_bInitialized = false;
};

using NiShaderPtr = NiRefPtr<NiShader>;
