// Base of every shader of the Direct3D renderer: the device it draws on
// (counted), the renderer and the render state it uses (not counted) and one
// flag byte.
#pragma once

#include "engine/main/shader.h"

#include <cstdint>

namespace d3d9 {
class IDirect3DDevice9;
}

class NiD3DRenderState;
class NiDX9Renderer;

class NiD3DShaderInterface : public NiShader {
    NiDeclareRTTI;

public:
    NiD3DShaderInterface() = default;
    ~NiD3DShaderInterface() override;
    NiD3DShaderInterface(const NiD3DShaderInterface&) = delete;
    NiD3DShaderInterface& operator=(const NiD3DShaderInterface&) = delete;

    // The shader itself when its class records reach this class, else null.
    static NiD3DShaderInterface* DynamicCast(NiShader* pkShader);

    d3d9::IDirect3DDevice9* GetD3DDevice() const { return m_pkD3DDevice; }
    // Takes a reference to the new device, releases the old one.
    void SetD3DDevice(d3d9::IDirect3DDevice9* pkDevice);
    NiDX9Renderer* GetD3DRenderer() const { return m_pkD3DRenderer; }
    void SetD3DRenderer(NiDX9Renderer* pkRenderer) { m_pkD3DRenderer = pkRenderer; }
    NiD3DRenderState* GetD3DRenderState() const { return m_pkD3DRenderState; }
    void SetD3DRenderState(NiD3DRenderState* pkRenderState) { m_pkD3DRenderState = pkRenderState; }

    virtual bool GetInterfaceFlag() const { return m_ucInterfaceFlag != 0; }
    virtual void SetInterfaceFlag(bool bFlag) { m_ucInterfaceFlag = bFlag ? 1 : 0; }

protected:
    d3d9::IDirect3DDevice9* m_pkD3DDevice = nullptr;
    NiDX9Renderer* m_pkD3DRenderer = nullptr;
    NiD3DRenderState* m_pkD3DRenderState = nullptr;
    std::uint8_t m_ucInterfaceFlag = 0;
};

using NiD3DShaderInterfacePtr = NiRefPtr<NiD3DShaderInterface>;
