// Surfaces and textures of the headless device. A surface keeps its pixels in
// memory (rows of width x bytes-per-pixel, no padding) so that screenshots can
// read them back; a texture owns one surface per mipmap level.
#pragma once

#include "platform/d3d9/unknown.h"

#include <vector>

namespace d3d9 {

class IDirect3DSurface9 : public Unknown {
public:
    explicit IDirect3DSurface9(const D3DSURFACE_DESC& kDesc);

    HRESULT GetDesc(D3DSURFACE_DESC* pkDesc) const;

    UINT GetPitch() const { return m_uiPitch; }
    std::vector<std::uint8_t>& GetBits() { return m_kBits; }
    const std::vector<std::uint8_t>& GetBits() const { return m_kBits; }

private:
    D3DSURFACE_DESC m_kDesc;
    UINT m_uiPitch;
    std::vector<std::uint8_t> m_kBits;
};

// What SetTexture binds: any kind of texture.
class IDirect3DBaseTexture9 : public Unknown {
public:
    virtual D3DRESOURCETYPE GetType() const = 0;
    virtual DWORD GetLevelCount() const = 0;
};

class IDirect3DTexture9 : public IDirect3DBaseTexture9 {
public:
    // Levels 0 makes the full chain down to 1 x 1.
    IDirect3DTexture9(UINT uiWidth, UINT uiHeight, UINT uiLevels, DWORD uiUsage, D3DFORMAT eFormat,
                      D3DPOOL ePool);
    ~IDirect3DTexture9() override;

    D3DRESOURCETYPE GetType() const override { return D3DRTYPE_TEXTURE; }
    DWORD GetLevelCount() const override { return static_cast<DWORD>(m_kLevels.size()); }
    HRESULT GetLevelDesc(UINT uiLevel, D3DSURFACE_DESC* pkDesc) const;
    // The level's surface, add-referenced for the caller.
    HRESULT GetSurfaceLevel(UINT uiLevel, IDirect3DSurface9** ppkSurface);

private:
    std::vector<IDirect3DSurface9*> m_kLevels;
};

}  // namespace d3d9
