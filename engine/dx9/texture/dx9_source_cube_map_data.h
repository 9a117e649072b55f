// The Direct3D 9 cube texture of a source cube map: six square faces with
// a power-of-two edge, from the cube map's persistent data, its pixel data or
// its file, with a placeholder whenever the source cannot be used.
#pragma once

#include "engine/dx9/texture/dx9_source_texture_data.h"

class NiSourceCubeMap;

class NiDX9SourceCubeMapData : public NiDX9SourceTextureData {
public:
    explicit NiDX9SourceCubeMapData(NiTexture* pkTexture) : NiDX9SourceTextureData(pkTexture) {}

    // Builds the data and makes it the cube map's renderer data. Null when
    // the renderer offers no cube-map format (or without a device).
    static NiDX9SourceCubeMapData* Create(NiSourceCubeMap* pkCubeMap, const NiDX9TextureContext& kContext);

    // Brings changed pixels or palette into all six faces.
    void Update() override;

    std::uint32_t GetCubeSourceRevision() const { return m_uiCubeSourceRevision; }

protected:
    bool CreateFromPixelData(NiPixelData& kPixels, const NiDX9TextureContext& kContext) override;

private:
    bool CreateCubeFromPersistent(NiPersistentSrcTextureRendererData& kData, d3d9::D3DFORMAT eFormat,
                                  const NiDX9TextureContext& kContext);
    // Every level of the six faces; a source with fewer faces repeats its
    // last one. False when a level does not fit.
    bool UploadFaces(d3d9::IDirect3DCubeTexture9* pkCube, std::uint32_t uiFaces, std::uint32_t uiStride,
                     std::uint32_t uiFormatCode,
                     const std::function<LevelSource(std::uint32_t, std::uint32_t)>& kLevel) const;

    // Every level of the six faces from pixel data.
    bool UploadPixelFaces(d3d9::IDirect3DCubeTexture9* pkCube, NiPixelData& kPixels) const;

    std::uint32_t m_uiCubeSourceRevision = 0;
};
