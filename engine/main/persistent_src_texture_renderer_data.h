// A texture's pixels already laid out for one target platform, so that an
// engine object file can carry texture data that a renderer uploads without
// conversion. One allocation holds the pixels of every face followed by the
// level tables (widths, heights, offsets). A source texture refers to it in
// place of pixel data when its persistent flag is set.
#pragma once

#include "engine/main/image/palette.h"
#include "engine/main/texture.h"

#include <cstdint>

class NiPersistentSrcTextureRendererData : public NiTexture::RendererData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    enum PlatformID : std::uint32_t {
        NI_ANY = 0,
        NI_XENON = 1,
        NI_PS3 = 2,
        NI_DX9 = 3,
    };
    // The stream's level tables hold 16 entries and the offsets need one more
    // than the levels.
    static constexpr std::uint32_t MAX_LEVELS = 15;
    // Faces of ordinary textures and of cube maps.
    static constexpr std::uint32_t MAX_FACES = 6;

    // Empty: no block, default pixel format, no palette.
    NiPersistentSrcTextureRendererData() = default;
    // Releases the palette and frees the block.
    ~NiPersistentSrcTextureRendererData() override;

    // One block of faces x (face size rounded up to 4) pixel bytes, then
    // levels widths, levels heights and levels + 1 offsets; the tables point
    // into it and the level count, face count and face size are recorded.
    // An earlier block is not freed (callers free first).
    virtual void AllocateData(std::uint32_t uiLevels, std::uint32_t uiFaces, std::uint32_t uiFaceSize);
    virtual void FreeData();

    // Puts this class's stream create function back under its name (after a
    // renderer replaced it with its own subclass's).
    static void RestoreCreateFunction();
    // The platform's text as the viewer lines show it.
    static const char* GetPlatformText(std::uint32_t uiPlatform);

    std::uint8_t* GetPixels(std::uint32_t uiLevel = 0, std::uint32_t uiFace = 0);
    const std::uint8_t* GetPixels(std::uint32_t uiLevel = 0, std::uint32_t uiFace = 0) const;
    // Null tables (no block) read as 0.
    std::uint32_t GetLevelWidth(std::uint32_t uiLevel) const;
    std::uint32_t GetLevelHeight(std::uint32_t uiLevel) const;
    std::uint32_t GetLevelOffset(std::uint32_t uiLevel) const;
    // The tables themselves, for whoever fills a new block.
    std::uint32_t* GetWidths() { return m_puiWidth; }
    std::uint32_t* GetHeights() { return m_puiHeight; }
    std::uint32_t* GetOffsets() { return m_puiOffsetInBytes; }
    std::uint32_t GetNumMipmapLevels() const { return m_uiMipmapLevels; }
    std::uint32_t GetNumFaces() const { return m_uiNumFaces; }
    std::uint32_t GetFaceSize() const {
        return m_puiOffsetInBytes ? m_puiOffsetInBytes[m_uiMipmapLevels] : 0;
    }
    std::uint64_t GetTotalSizeInBytes() const { return std::uint64_t{GetFaceSize()} * m_uiNumFaces; }
    // A second face size carried with the data; kept, saved and compared.
    std::uint32_t GetPadOffsetInBytes() const { return m_uiPadOffsetInBytes; }
    void SetPadOffsetInBytes(std::uint32_t uiBytes) { m_uiPadOffsetInBytes = uiBytes; }
    std::uint32_t GetPixelStride() const { return m_uiPixelStride; }
    void SetPixelStride(std::uint32_t uiStride) { m_uiPixelStride = uiStride; }
    std::uint32_t GetTargetPlatform() const { return m_eTargetPlatform; }
    void SetTargetPlatform(std::uint32_t uiPlatform) { m_eTargetPlatform = uiPlatform; }
    void SetPixelFormat(const NiPixelFormat& kFormat) { m_kPixelFormat = kFormat; }
    NiPalette* GetPalette() const { return m_spPalette; }
    void SetPalette(NiPalette* pkPalette) { m_spPalette = pkPalette; }

    // Shared by clones, never copied.
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    std::uint8_t* m_pucPixels = nullptr;
    std::uint32_t* m_puiWidth = nullptr;
    std::uint32_t* m_puiHeight = nullptr;
    std::uint32_t* m_puiOffsetInBytes = nullptr;
    std::uint32_t m_uiPadOffsetInBytes = 0;
    std::uint32_t m_uiMipmapLevels = 0;
    std::uint32_t m_uiPixelStride = 0;
    std::uint32_t m_uiNumFaces = 0;
    std::uint32_t m_eTargetPlatform = NI_ANY;
    NiPalettePtr m_spPalette;
};

using NiPersistentSrcTextureRendererDataPtr = NiRefPtr<NiPersistentSrcTextureRendererData>;
