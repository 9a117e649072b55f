// The renderer's shadow of the device's states. Every state change of every
// draw passes through here: a state reaches the device only when its value
// differs from the one last sent. Each shadow entry also keeps a saved value,
// to which a render-state group restores the state after a pass.
#pragma once

#include "engine/dx9/d3d_shader_constant_cache.h"
#include "engine/main/alpha_property.h"
#include "engine/main/ref_object.h"

#include <cstdint>

namespace d3d9 {
class IDirect3DDevice9;
class IDirect3DBaseTexture9;
class IDirect3DVertexShader9;
class IDirect3DPixelShader9;
}  // namespace d3d9

class NiD3DRenderState : public NiRefObject {
public:
    // The value no state takes: a new shadow entry holds it, so the first set
    // of any state reaches the device.
    static constexpr std::uint32_t UNSET_STATE = 0x7FFFFFFF;
    static constexpr std::uint32_t RENDER_STATE_COUNT = 256;
    static constexpr std::uint32_t TEXTURE_STAGES = 16;
    static constexpr std::uint32_t STAGE_STATES_PER_STAGE = 33;
    static constexpr std::uint32_t SAMPLERS = 16;
    static constexpr std::uint32_t SAMPLER_SLOTS = 14;
    static constexpr std::uint32_t ENGINE_SAMPLER_STATES = 16;
    static constexpr std::uint32_t MAX_BONES_PER_VERTEX = 4;
    // The end of a table of default render states.
    static constexpr std::uint32_t STATE_TABLE_END = 0xFFFFFFFF;

    struct ShadowEntry {
        std::uint32_t m_uiCurrent = UNSET_STATE;
        std::uint32_t m_uiSaved = UNSET_STATE;
    };
    template <class T>
    struct ShaderPair {
        T* m_pkCurrent = nullptr;
        T* m_pkSaved = nullptr;
    };

    // Takes a reference to the device (null allowed: no device calls).
    explicit NiD3DRenderState(d3d9::IDirect3DDevice9* pkDevice);
    ~NiD3DRenderState() override;
    NiD3DRenderState(const NiD3DRenderState&) = delete;
    NiD3DRenderState& operator=(const NiD3DRenderState&) = delete;

    // Sends each state/value pair of the table (ended by STATE_TABLE_END) to
    // the device and stores the value as both current and saved.
    void InitRenderStates(const std::uint32_t (*pauiTable)[2]);

    // State numbers outside the shadow are ignored.
    void SetRenderState(std::uint32_t uiState, std::uint32_t uiValue);
    std::uint32_t GetRenderState(std::uint32_t uiState) const;
    // Sampler uiSampler, engine sampler-state index uiIndex (0-15).
    void SetSamplerState(std::uint32_t uiSampler, std::uint32_t uiIndex, std::uint32_t uiValue);
    std::uint32_t GetSamplerState(std::uint32_t uiSampler, std::uint32_t uiIndex) const;
    // D3DRS_VERTEXBLEND from the number of bone weights per vertex (0-4;
    // other counts are ignored).
    void SetVertexBlend(std::uint32_t uiBoneCount);
    // 0 is ignored; otherwise sent when it differs or a declaration is bound.
    void SetFVF(std::uint32_t uiFVF);
    std::uint32_t GetFVF() const { return m_uiCurrentFVF; }
    void SetDeclarationBound(bool bBound) { m_ucDeclaration = bBound ? 1 : 0; }
    bool IsDeclarationBound() const { return m_ucDeclaration != 0; }

    // Shaders: sent when they differ from the current one (null allowed).
    void SetVertexShader(d3d9::IDirect3DVertexShader9* pkShader);
    void SetPixelShader(d3d9::IDirect3DPixelShader9* pkShader);
    const ShaderPair<d3d9::IDirect3DVertexShader9>& GetVertexShader() const { return m_kVertexShader; }
    const ShaderPair<d3d9::IDirect3DPixelShader9>& GetPixelShader() const { return m_kPixelShader; }
    void SetSavedVertexShader(d3d9::IDirect3DVertexShader9* pkShader) {
        m_kVertexShader.m_pkSaved = pkShader;
    }
    void SetSavedPixelShader(d3d9::IDirect3DPixelShader9* pkShader) { m_kPixelShader.m_pkSaved = pkShader; }
    // Drop a shader: as current it is unbound on the device, as the saved
    // value it is forgotten.
    void ForgetVertexShader(d3d9::IDirect3DVertexShader9* pkShader);
    void ForgetPixelShader(d3d9::IDirect3DPixelShader9* pkShader);

    // Textures: sent when they differ from the stage's slot.
    void SetTexture(std::uint32_t uiStage, d3d9::IDirect3DBaseTexture9* pkTexture);
    d3d9::IDirect3DBaseTexture9* GetTexture(std::uint32_t uiStage) const;
    // Forgets every slot without calling the device.
    void ClearTextureSlots();
    // Unbinds the texture from every stage that holds it.
    void ClearTexture(d3d9::IDirect3DBaseTexture9* pkTexture);

    // Shader constants go to the constant cache (false without one).
    void SetShaderConstantCache(NiD3DShaderConstantCache* pkCache) { m_spConstantCache = pkCache; }
    NiD3DShaderConstantCache* GetShaderConstantCache() const { return m_spConstantCache; }
    bool SetVertexShaderConstantF(std::uint32_t uiStart, const float* pfData, std::uint32_t uiCount);
    bool SetPixelShaderConstantF(std::uint32_t uiStart, const float* pfData, std::uint32_t uiCount);
    bool SetVertexShaderConstantI(std::uint32_t uiStart, const std::int32_t* piData, std::uint32_t uiCount);
    bool SetPixelShaderConstantI(std::uint32_t uiStart, const std::int32_t* piData, std::uint32_t uiCount);
    bool SetVertexShaderConstantB(std::uint32_t uiStart, const std::int32_t* pbData, std::uint32_t uiCount);
    bool SetPixelShaderConstantB(std::uint32_t uiStart, const std::int32_t* pbData, std::uint32_t uiCount);

    // The cull-swap flag and the limit value kept for the renderer.
    bool GetCullSwap() const { return m_bCullSwap; }
    void SetCullSwap(bool bSwap) { m_bCullSwap = bSwap; }
    static constexpr float MIN_FACTOR_LIMIT = 0.00001f;
    float GetFactorLimit() const { return m_fFactorLimit; }
    // 1 / limit - 1, kept beside the limit.
    float GetFactorLimitRatio() const { return m_fFactorLimitRatio; }
    // Stores max(x, 0.00001) (NaN too becomes 0.00001) and its ratio.
    void SetFactorLimit(float fLimit);

    // Shadow entries (callers keep the numbers inside the shadow).
    const ShadowEntry& GetRenderStateEntry(std::uint32_t uiState) const { return m_akRenderStates[uiState]; }
    const ShadowEntry& GetTextureStageEntry(std::uint32_t uiStage, std::uint32_t uiState) const {
        return m_akTextureStageStates[uiStage * STAGE_STATES_PER_STAGE + uiState];
    }
    const ShadowEntry& GetSamplerEntry(std::uint32_t uiSlot) const { return m_akSamplerStates[uiSlot]; }
    // Shadow slot of (sampler, engine index): sampler x 14 + d(index).
    static std::uint32_t GetSamplerSlot(std::uint32_t uiSampler, std::uint32_t uiIndex);
    // The Direct3D sampler state of an engine sampler-state index (0-15).
    static std::uint32_t GetD3DSamplerState(std::uint32_t uiIndex);
    std::uint32_t GetVertexBlendValue(std::uint32_t uiBoneCount) const;
    NiAlphaProperty* GetDefaultAlphaProperty() const { return m_spDefaultAlpha; }
    d3d9::IDirect3DDevice9* GetD3DDevice() const { return m_pkDevice; }

private:
    NiAlphaPropertyPtr m_spDefaultAlpha;
    ShadowEntry m_akRenderStates[RENDER_STATE_COUNT];
    ShadowEntry m_akTextureStageStates[TEXTURE_STAGES * STAGE_STATES_PER_STAGE];
    ShadowEntry m_akSamplerStates[SAMPLERS * SAMPLER_SLOTS];
    d3d9::IDirect3DBaseTexture9* m_apkTextures[TEXTURE_STAGES] = {};
    ShaderPair<d3d9::IDirect3DVertexShader9> m_kVertexShader;
    ShaderPair<d3d9::IDirect3DPixelShader9> m_kPixelShader;
    NiD3DShaderConstantCachePtr m_spConstantCache;
    std::uint8_t m_ucDeclaration = 0;
    std::uint32_t m_uiCurrentFVF = 0;
    bool m_bCullSwap = false;
    float m_fFactorLimit = 1.0f;
    float m_fFactorLimitRatio = 0.0f;
    d3d9::IDirect3DDevice9* m_pkDevice;
};

using NiD3DRenderStatePtr = NiRefPtr<NiD3DRenderState>;
