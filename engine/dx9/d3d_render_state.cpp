#include "engine/dx9/d3d_render_state.h"

#include "platform/d3d9/device.h"

namespace {

// Engine sampler-state index -> Direct3D sampler state: 0-12 are ADDRESSU to
// DMAPOFFSET; 13 repeats ADDRESSV, 14 and 15 repeat ADDRESSU.
constexpr std::uint32_t g_auiD3DSamplerStateOfIndex[NiD3DRenderState::ENGINE_SAMPLER_STATES] = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 2, 1, 1};

// Direct3D vertex-blend value by bone weights per vertex.
constexpr std::uint32_t g_auiVertexBlendByBones[NiD3DRenderState::MAX_BONES_PER_VERTEX + 1] = {0, 1, 1, 2, 3};

}  // namespace

NiD3DRenderState::NiD3DRenderState(d3d9::IDirect3DDevice9* pkDevice)
    : m_spDefaultAlpha(new NiAlphaProperty), m_pkDevice(d3d9::SafeAddRef(pkDevice)) {}

NiD3DRenderState::~NiD3DRenderState() { d3d9::SafeRelease(m_pkDevice); }

void NiD3DRenderState::InitRenderStates(const std::uint32_t (*pauiTable)[2]) {
    for (; pauiTable && (*pauiTable)[0] != STATE_TABLE_END; ++pauiTable) {
        const std::uint32_t uiState = (*pauiTable)[0];
        const std::uint32_t uiValue = (*pauiTable)[1];
        if (uiState >= RENDER_STATE_COUNT) continue;
        if (m_pkDevice) m_pkDevice->SetRenderState(uiState, uiValue);
        m_akRenderStates[uiState].m_uiCurrent = uiValue;
        m_akRenderStates[uiState].m_uiSaved = uiValue;
    }
}

void NiD3DRenderState::SetRenderState(std::uint32_t uiState, std::uint32_t uiValue) {
    if (uiState >= RENDER_STATE_COUNT) return;
    ShadowEntry& kEntry = m_akRenderStates[uiState];
    if (kEntry.m_uiCurrent == uiValue) return;
    if (m_pkDevice) m_pkDevice->SetRenderState(uiState, uiValue);
    kEntry.m_uiCurrent = uiValue;
}

std::uint32_t NiD3DRenderState::GetRenderState(std::uint32_t uiState) const {
    return uiState < RENDER_STATE_COUNT ? m_akRenderStates[uiState].m_uiCurrent : UNSET_STATE;
}

std::uint32_t NiD3DRenderState::GetD3DSamplerState(std::uint32_t uiIndex) {
    return uiIndex < ENGINE_SAMPLER_STATES ? g_auiD3DSamplerStateOfIndex[uiIndex] : 0;
}

std::uint32_t NiD3DRenderState::GetSamplerSlot(std::uint32_t uiSampler, std::uint32_t uiIndex) {
    return uiSampler * SAMPLER_SLOTS + GetD3DSamplerState(uiIndex);
}

void NiD3DRenderState::SetSamplerState(std::uint32_t uiSampler, std::uint32_t uiIndex,
                                       std::uint32_t uiValue) {
    if (uiSampler >= SAMPLERS || uiIndex >= ENGINE_SAMPLER_STATES) return;
    ShadowEntry& kEntry = m_akSamplerStates[GetSamplerSlot(uiSampler, uiIndex)];
    if (kEntry.m_uiCurrent == uiValue) return;
    if (m_pkDevice) {
        m_pkDevice->SetSamplerState(
            uiSampler, static_cast<d3d9::D3DSAMPLERSTATETYPE>(GetD3DSamplerState(uiIndex)), uiValue);
    }
    kEntry.m_uiCurrent = uiValue;
}

std::uint32_t NiD3DRenderState::GetSamplerState(std::uint32_t uiSampler, std::uint32_t uiIndex) const {
    if (uiSampler >= SAMPLERS || uiIndex >= ENGINE_SAMPLER_STATES) return UNSET_STATE;
    return m_akSamplerStates[GetSamplerSlot(uiSampler, uiIndex)].m_uiCurrent;
}

std::uint32_t NiD3DRenderState::GetVertexBlendValue(std::uint32_t uiBoneCount) const {
    return uiBoneCount <= MAX_BONES_PER_VERTEX ? g_auiVertexBlendByBones[uiBoneCount] : UNSET_STATE;
}

void NiD3DRenderState::SetVertexBlend(std::uint32_t uiBoneCount) {
    // The table has an entry for 0-4 bones only; a larger count has no value.
    if (uiBoneCount > MAX_BONES_PER_VERTEX) return;
    SetRenderState(d3d9::D3DRS_VERTEXBLEND, g_auiVertexBlendByBones[uiBoneCount]);
}

void NiD3DRenderState::SetFVF(std::uint32_t uiFVF) {
    if (uiFVF == 0) return;
    if (!m_ucDeclaration && uiFVF == m_uiCurrentFVF) return;
    m_ucDeclaration = 0;
    m_uiCurrentFVF = uiFVF;
    if (m_pkDevice) m_pkDevice->SetFVF(uiFVF);
}

void NiD3DRenderState::SetVertexShader(d3d9::IDirect3DVertexShader9* pkShader) {
    if (m_kVertexShader.m_pkCurrent == pkShader) return;
    if (m_pkDevice) m_pkDevice->SetVertexShader(pkShader);
    m_kVertexShader.m_pkCurrent = pkShader;
}

void NiD3DRenderState::SetPixelShader(d3d9::IDirect3DPixelShader9* pkShader) {
    if (m_kPixelShader.m_pkCurrent == pkShader) return;
    if (m_pkDevice) m_pkDevice->SetPixelShader(pkShader);
    m_kPixelShader.m_pkCurrent = pkShader;
}

void NiD3DRenderState::ForgetVertexShader(d3d9::IDirect3DVertexShader9* pkShader) {
    if (m_kVertexShader.m_pkCurrent == pkShader) {
        m_kVertexShader.m_pkCurrent = nullptr;
        if (m_pkDevice) m_pkDevice->SetVertexShader(nullptr);
    }
    if (m_kVertexShader.m_pkSaved == pkShader) m_kVertexShader.m_pkSaved = nullptr;
}

void NiD3DRenderState::ForgetPixelShader(d3d9::IDirect3DPixelShader9* pkShader) {
    if (m_kPixelShader.m_pkCurrent == pkShader) {
        m_kPixelShader.m_pkCurrent = nullptr;
        if (m_pkDevice) m_pkDevice->SetPixelShader(nullptr);
    }
    if (m_kPixelShader.m_pkSaved == pkShader) m_kPixelShader.m_pkSaved = nullptr;
}

void NiD3DRenderState::SetTexture(std::uint32_t uiStage, d3d9::IDirect3DBaseTexture9* pkTexture) {
    if (uiStage >= TEXTURE_STAGES || m_apkTextures[uiStage] == pkTexture) return;
    if (m_pkDevice) m_pkDevice->SetTexture(uiStage, pkTexture);
    m_apkTextures[uiStage] = pkTexture;
}

d3d9::IDirect3DBaseTexture9* NiD3DRenderState::GetTexture(std::uint32_t uiStage) const {
    return uiStage < TEXTURE_STAGES ? m_apkTextures[uiStage] : nullptr;
}

void NiD3DRenderState::ClearTextureSlots() {
    for (d3d9::IDirect3DBaseTexture9*& pkSlot : m_apkTextures) pkSlot = nullptr;
}

void NiD3DRenderState::ClearTexture(d3d9::IDirect3DBaseTexture9* pkTexture) {
    if (!pkTexture) return;
    for (std::uint32_t i = 0; i < TEXTURE_STAGES; ++i) {
        if (m_apkTextures[i] != pkTexture) continue;
        m_apkTextures[i] = nullptr;
        if (m_pkDevice) m_pkDevice->SetTexture(i, nullptr);
    }
}

bool NiD3DRenderState::SetVertexShaderConstantF(std::uint32_t uiStart, const float* pfData,
                                                std::uint32_t uiCount) {
    return m_spConstantCache && m_spConstantCache->SetVertexShaderConstantF(uiStart, pfData, uiCount);
}

bool NiD3DRenderState::SetPixelShaderConstantF(std::uint32_t uiStart, const float* pfData,
                                               std::uint32_t uiCount) {
    return m_spConstantCache && m_spConstantCache->SetPixelShaderConstantF(uiStart, pfData, uiCount);
}

bool NiD3DRenderState::SetVertexShaderConstantI(std::uint32_t uiStart, const std::int32_t* piData,
                                                std::uint32_t uiCount) {
    return m_spConstantCache && m_spConstantCache->SetVertexShaderConstantI(uiStart, piData, uiCount);
}

bool NiD3DRenderState::SetPixelShaderConstantI(std::uint32_t uiStart, const std::int32_t* piData,
                                               std::uint32_t uiCount) {
    return m_spConstantCache && m_spConstantCache->SetPixelShaderConstantI(uiStart, piData, uiCount);
}

bool NiD3DRenderState::SetVertexShaderConstantB(std::uint32_t uiStart, const std::int32_t* pbData,
                                                std::uint32_t uiCount) {
    return m_spConstantCache && m_spConstantCache->SetVertexShaderConstantB(uiStart, pbData, uiCount);
}

bool NiD3DRenderState::SetPixelShaderConstantB(std::uint32_t uiStart, const std::int32_t* pbData,
                                               std::uint32_t uiCount) {
    return m_spConstantCache && m_spConstantCache->SetPixelShaderConstantB(uiStart, pbData, uiCount);
}

void NiD3DRenderState::SetFactorLimit(float fLimit) {
    m_fFactorLimit = fLimit > MIN_FACTOR_LIMIT ? fLimit : MIN_FACTOR_LIMIT;
    m_fFactorLimitRatio = 1.0f / m_fFactorLimit - 1.0f;
}
