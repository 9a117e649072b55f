#include "engine/dx9/d3d_shader_interface.h"

#include "platform/d3d9/device.h"

NiImplementRTTI(NiD3DShaderInterface, NiShader);

NiD3DShaderInterface::~NiD3DShaderInterface() {
    m_pkD3DRenderer = nullptr;
    m_pkD3DRenderState = nullptr;
    d3d9::SafeRelease(m_pkD3DDevice);
}

NiD3DShaderInterface* NiD3DShaderInterface::DynamicCast(NiShader* pkShader) {
    if (!pkShader || !pkShader->GetRTTI()->IsKindOf(&ms_RTTI)) return nullptr;
    return static_cast<NiD3DShaderInterface*>(pkShader);
}

void NiD3DShaderInterface::SetD3DDevice(d3d9::IDirect3DDevice9* pkDevice) {
    d3d9::ReplaceReference(m_pkD3DDevice, pkDevice);
}
