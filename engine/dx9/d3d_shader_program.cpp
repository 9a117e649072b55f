#include "engine/dx9/d3d_shader_program.h"

#include "engine/dx9/d3d_render_state.h"
#include "engine/system/raw_alloc.h"
#include "platform/d3d9/shader_objects.h"

#include <cstring>

NiImplementRTTI(NiD3DShaderProgram, NiGPUProgram);
NiImplementRTTI(NiD3DVertexShader, NiD3DShaderProgram);
NiImplementRTTI(NiD3DPixelShader, NiD3DShaderProgram);

NiD3DRenderState* NiD3DShaderProgram::ms_pkRenderState = nullptr;

namespace d3d_shader_program_text {

// Stores pcText in *ppcStored: reuses the stored buffer when it is at least
// as long, else makes a new one (freed last, so pcText may point into it).
void CopyIntoBuffer(char** ppcStored, const char* pcText) {
    if (!pcText || !*pcText) {
        NiFree(*ppcStored);
        *ppcStored = nullptr;
        return;
    }
    const std::size_t stLength = std::strlen(pcText);
    if (*ppcStored && std::strlen(*ppcStored) >= stLength) {
        // The text may overlap the buffer (even be it).
        std::memmove(*ppcStored, pcText, stLength + 1);
        return;
    }
    char* pcCopy = static_cast<char*>(NiMalloc(stLength + 1));
    if (pcCopy) {
        std::memcpy(pcCopy, pcText, stLength + 1);
    }
    NiFree(*ppcStored);
    *ppcStored = pcCopy;
}

}  // namespace d3d_shader_program_text

NiD3DShaderProgram::NiD3DShaderProgram(ProgramType eType) : NiGPUProgram(eType) {}

NiD3DShaderProgram::~NiD3DShaderProgram() {
    NiFree(m_pcName);
    NiFree(m_pcProgramFileName);
    NiFree(m_pvCode);
    d3d9::SafeRelease(m_pkD3DObject);
}

void NiD3DShaderProgram::SetName(const char* pcName) {
    d3d_shader_program_text::CopyIntoBuffer(&m_pcName, pcName);
}

void NiD3DShaderProgram::SetProgramFileName(const char* pcFileName) {
    d3d_shader_program_text::CopyIntoBuffer(&m_pcProgramFileName, pcFileName);
}

bool NiD3DShaderProgram::SetCode(std::uint32_t uiSize, const void* pvCode) {
    if (!pvCode || uiSize == 0) {
        NiFree(m_pvCode);
        m_pvCode = nullptr;
        m_uiCodeSize = 0;
        return true;
    }
    void* pvCopy = NiMalloc(uiSize);
    if (!pvCopy) return false;
    std::memcpy(pvCopy, pvCode, uiSize);
    NiFree(m_pvCode);
    m_pvCode = pvCopy;
    m_uiCodeSize = uiSize;
    return true;
}

void NiD3DShaderProgram::SetD3DObject(d3d9::Unknown* pkObject) {
    d3d9::ReplaceReference(m_pkD3DObject, pkObject);
}

namespace d3d_shader_program_release {

// A Direct3D shader a program lets go of must not stay in the render state's
// shadow: a new shader made later at the same address would then be taken
// for the bound one and never reach the device.
void Forget(d3d9::IDirect3DVertexShader9* pkShader) {
    NiD3DRenderState* pkState = NiD3DShaderProgram::GetD3DRenderState();
    if (pkShader && pkState) pkState->ForgetVertexShader(pkShader);
}

void Forget(d3d9::IDirect3DPixelShader9* pkShader) {
    NiD3DRenderState* pkState = NiD3DShaderProgram::GetD3DRenderState();
    if (pkShader && pkState) pkState->ForgetPixelShader(pkShader);
}

}  // namespace d3d_shader_program_release

NiD3DVertexShader::~NiD3DVertexShader() {
    d3d_shader_program_release::Forget(m_pkVertexShader);
    d3d9::SafeRelease(m_pkVertexShader);
}

void NiD3DVertexShader::SetVertexShader(d3d9::IDirect3DVertexShader9* pkShader) {
    if (pkShader == m_pkVertexShader) return;
    d3d_shader_program_release::Forget(m_pkVertexShader);
    d3d9::ReplaceReference(m_pkVertexShader, pkShader);
}

NiD3DPixelShader::~NiD3DPixelShader() {
    d3d_shader_program_release::Forget(m_pkPixelShader);
    d3d9::SafeRelease(m_pkPixelShader);
}

void NiD3DPixelShader::SetPixelShader(d3d9::IDirect3DPixelShader9* pkShader) {
    if (pkShader == m_pkPixelShader) return;
    d3d_shader_program_release::Forget(m_pkPixelShader);
    d3d9::ReplaceReference(m_pkPixelShader, pkShader);
}
