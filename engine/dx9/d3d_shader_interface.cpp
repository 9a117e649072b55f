#include "engine/dx9/d3d_shader_interface.h"

#include "platform/d3d9/device.h"

NiImplementRTTI(NiD3DShaderInterface, NiShader);

NiD3DShaderInterface::~NiD3DShaderInterface() {
    m_pkD3DRenderer = nullptr;
    m_pkD3DRenderState = nullptr;
    d3d9::SafeRelease(m_pkD3DDevice);
}

NiD3DShaderInterface* NiD3DShaderInterface::DynamicCast(NiShader* pkShader) {
    if (!pkShader) return nullptr;
    for (const NiRTTI* pkRTTI = pkShader->GetRTTI(); pkRTTI; pkRTTI = pkRTTI->GetBaseRTTI()) {
        if (pkRTTI == &ms_RTTI) return static_cast<NiD3DShaderInterface*>(pkShader);
    }
    return nullptr;
}

void NiD3DShaderInterface::SetD3DDevice(d3d9::IDirect3DDevice9* pkDevice) {
    d3d9::ReplaceReference(m_pkD3DDevice, pkDevice);
}
