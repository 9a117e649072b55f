// The Direct3D 9 texture of a source texture: every mipmap level, made from
// the texture's persistent data or its pixel data, with a placeholder image
// whenever the source cannot be used, so that a texture always draws.
#pragma once

#include "engine/dx9/texture/dx9_texture_data.h"
#include "engine/main/image/pixel_data.h"
#include "platform/d3d9/device.h"

#include <functional>

class NiSourceTexture;
class NiPersistentSrcTextureRendererData;

// What texture creation needs of the renderer: the device, the Direct3D
// object and display format for format checks, the size rules, the skip
// level, the placeholder format and the format chooser.
struct NiDX9TextureContext {
    using Chooser = std::function<const NiPixelFormat*(const NiTexture::FormatPrefs& kPrefs,
                                                       const NiPixelFormat& kSource, bool bConditional)>;

    d3d9::IDirect3DDevice9* pkDevice = nullptr;
    d3d9::IDirect3D9* pkDirect3D = nullptr;
    d3d9::UINT uiAdapter = 0;
    d3d9::D3DDEVTYPE eDevType = d3d9::D3DDEVTYPE_HAL;
    d3d9::D3DFORMAT eAdapterFormat = d3d9::D3DFMT_X8R8G8B8;
    bool bFullNonPow2 = false;
    bool bConditionalNonPow2 = false;
    // Cube maps: the renderer offers at least one cube-map format, and
    // cube maps may have mipmap levels.
    bool bCubeFormatOffered = false;
    bool bMipCubeMaps = false;
    std::uint32_t uiMaxWidth = 0;
    std::uint32_t uiMaxHeight = 0;
    // 0: any aspect ratio.
    std::uint32_t uiMaxAspect = 0;
    std::uint32_t uiSkipLevel = 0;
    NiPixelFormat kPlaceholderFormat;
    Chooser kChooser;

    // The Direct3D object accepts the format for a texture of the adapter's
    // display format (no usage flags); never an unknown format.
    bool AcceptsTextureFormat(d3d9::D3DFORMAT eFormat) const;
};

class NiDX9SourceTextureData : public NiDX9TextureData {
public:
    explicit NiDX9SourceTextureData(NiTexture* pkTexture) : NiDX9TextureData(pkTexture, KIND_SOURCE) {}

    // Builds the data of the texture and makes it the texture's renderer
    // data; null only without a texture or device. A source that cannot be
    // used becomes the placeholder for its reason code.
    static NiDX9SourceTextureData* Create(NiSourceTexture* pkTexture, const NiDX9TextureContext& kContext);

    // Reads a ".bmp", ".tga" or ".dds" file (at most 259 characters of name)
    // through the engine's file layer straight into a Direct3D texture of the
    // kind the image describes (2D, cube or volume), for textures that ask
    // for it. A bump-map preference accepts only bump formats. False leaves
    // the data as it was; the caller then reads the file through the image
    // converter.
    static bool LoadDirect(NiDX9SourceTextureData* pkData, const NiDX9TextureContext& kContext,
                           const NiTexture::FormatPrefs& kPrefs, const char* pcFileName);

    // The base's adoption, and besides: mipmapped when the texture has more
    // than one level, and the total size of every level (and face).
    bool AdoptD3DTexture(d3d9::IDirect3DBaseTexture9* pkTexture) override;

    // Copies source levels uiSkip.. into the texture's levels 0.. of one
    // face. Block-compressed levels copy rows of 4 x 4 blocks as four thin
    // rows of a quarter of the block-row pitch. A level whose rows would read
    // past its source bytes stops the upload (false).
    struct LevelSource {
        const std::uint8_t* pucPixels = nullptr;
        std::uint32_t uiWidth = 0;
        std::uint32_t uiHeight = 0;
        std::uint64_t uiBytes = 0;
    };
    // One level of one face of pixel data.
    static LevelSource PixelLevelSource(NiPixelData& kPixels, std::uint32_t uiLevel, std::uint32_t uiFace);
    // One level of one face of persistent data; no bytes when its offsets do
    // not lie inside the face.
    static LevelSource PersistentLevelSource(NiPersistentSrcTextureRendererData& kData, std::uint32_t uiLevel,
                                             std::uint32_t uiFace);
    static bool UploadLevel(d3d9::IDirect3DSurface9* pkSurface, const LevelSource& kSource,
                            std::uint32_t uiBytesPerPixel, std::uint32_t uiFormatCode);

    // Brings changed pixels (a new revision of the texture's pixel data or of
    // its palette) into the Direct3D texture. Pixels whose size or level
    // count changed get a new Direct3D texture instead of an upload into the
    // old one. Nothing happens for placeholders or without pixel data.
    virtual void Update();

    bool IsPlaceholder() const { return m_bPlaceholder; }
    bool IsMipmapped() const { return m_bMipmapped; }
    std::uint64_t GetTotalSize() const { return m_uiTotalSize; }
    std::uint32_t GetSkippedLevels() const { return m_uiSkippedLevels; }
    std::uint32_t GetSourceRevision() const { return m_uiSourceRevision; }
    // The reason of the placeholder (0 when the data is no placeholder).
    std::uint32_t GetPlaceholderReason() const { return m_uiPlaceholderReason; }
    NiPalette* GetPalette() const { return m_spPalette; }
    // Holds the palette and takes over its revision; true when the palette
    // or its revision changed. Null changes nothing (false).
    virtual bool SetPalette(NiPalette* pkPalette);

protected:
    // The device texture of pixel data (or of the placeholder), every level
    // uploaded; a cube map's data makes a cube texture.
    virtual bool CreateFromPixelData(NiPixelData& kPixels, const NiDX9TextureContext& kContext);
    // Takes the pixel data's revision and size, decides whether the texture
    // is mipmapped and converts the pixels into the data's format (the
    // placeholder is used as it is); null when they cannot be converted.
    NiPixelDataPtr PrepareSourcePixels(NiPixelData& kPixels);
    // The pixels in the data's format for an update; null when they cannot be
    // converted.
    NiPixelDataPtr ConvertForUpdate(NiPixelData& kPixels) const;
    // Takes over the pixel data's palette when it changed; true then.
    bool TakeChangedPalette(NiPixelData& kPixels);
    // The end of both creations: a placeholder when nothing was created (for
    // the reason given), then the data becomes the texture's and the
    // texture's pixel data is released. Null (the data deleted) when not even
    // the placeholder can be made.
    static NiDX9SourceTextureData* FinishCreate(NiDX9SourceTextureData* pkData, NiSourceTexture* pkTexture,
                                                bool bCreated, std::uint32_t uiReason,
                                                const NiDX9TextureContext& kContext);
    bool CreateFromPersistent(NiPersistentSrcTextureRendererData& kData, d3d9::D3DFORMAT eFormat,
                              const NiDX9TextureContext& kContext);
    // The 2D texture for levels of the given size and format, with the skip
    // level applied; null when the device refuses it.
    d3d9::IDirect3DTexture9* CreateD3DTexture(std::uint32_t uiWidth, std::uint32_t uiHeight,
                                              std::uint32_t uiLevels, d3d9::D3DFORMAT eFormat,
                                              const NiDX9TextureContext& kContext);

    bool m_bPlaceholder = false;
    bool m_bMipmapped = false;
    std::uint64_t m_uiTotalSize = 0;
    NiPalettePtr m_spPalette;
    std::uint32_t m_uiSkippedLevels = 0;
    std::uint32_t m_uiSourceRevision = 0;
    std::uint32_t m_uiPaletteRevision = 0;
    std::uint32_t m_uiPlaceholderReason = 0;
    // The context the data was made with, for later updates.
    NiDX9TextureContext m_kContext;
};
