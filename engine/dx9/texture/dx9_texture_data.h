// The base of the Direct3D 9 renderer's texture data: the Direct3D texture
// (counted) with its level count and the kind of texture it serves.
#pragma once

#include "engine/main/texture.h"
#include "platform/d3d9/surface.h"

#include <cstdint>

class NiDX9TextureData : public NiTexture::RendererData {
public:
    enum Kind : std::uint16_t {
        KIND_SOURCE = 1,
        KIND_RENDERED = 2,
        KIND_DYNAMIC = 4,
    };

    NiDX9TextureData(NiTexture* pkTexture, std::uint16_t usKind)
        : RendererData(pkTexture), m_usKind(usKind) {}
    // Releases the Direct3D texture.
    ~NiDX9TextureData() override;
    NiDX9TextureData(const NiDX9TextureData&) = delete;
    NiDX9TextureData& operator=(const NiDX9TextureData&) = delete;

    // Takes over a texture made elsewhere (holding the caller's reference):
    // the level count, the size of level 0 of a 2D, cube or volume texture
    // and the engine format of its Direct3D format. Palettised formats and a
    // failing level description are refused (false, nothing taken).
    virtual bool AdoptD3DTexture(d3d9::IDirect3DBaseTexture9* pkTexture);

    d3d9::IDirect3DBaseTexture9* GetD3DTexture() const { return m_pkD3DTexture; }
    std::uint16_t GetLevels() const { return m_usLevels; }
    std::uint16_t GetKind() const { return m_usKind; }

protected:
    // Holds the texture (the caller's reference moves here).
    void SetD3DTexture(d3d9::IDirect3DBaseTexture9* pkTexture);
    // Level count, size and format of a texture; false when refused.
    static bool DescribeD3DTexture(d3d9::IDirect3DBaseTexture9* pkTexture, std::uint32_t& uiWidth,
                                   std::uint32_t& uiHeight, std::uint32_t& uiDepth, d3d9::D3DFORMAT& eFormat);

    d3d9::IDirect3DBaseTexture9* m_pkD3DTexture = nullptr;
    std::uint16_t m_usLevels = 0;
    std::uint16_t m_usKind;
};
