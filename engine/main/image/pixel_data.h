// An image in memory: one or six faces, each a chain of mipmap levels, in one
// pixel format, with a palette for palettized formats. The level tables
// always follow the level rule of the format (level l is max(1, w >> l) by
// max(1, h >> l)), so every level's size can be trusted.
#pragma once

#include "engine/main/image/palette.h"
#include "engine/main/image/pixel_format.h"
#include "engine/main/object.h"

#include <cstdint>

class NiPixelData : public NiObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    // Longest mipmap chain (sides of up to 2^31 pixels).
    static constexpr std::uint32_t MAX_LEVELS = 32;
    // Largest image (all faces) the engine makes; larger sizes are refused by
    // the readers and throw std::bad_alloc here.
    static constexpr std::uint64_t MAX_TOTAL_BYTES = std::uint64_t{1} << 30;

    // An empty image: default format, no levels, no faces.
    NiPixelData();
    // uiLevels 0 means the full chain; more than MAX_LEVELS are cut to it.
    // The pixels start zeroed.
    NiPixelData(std::uint32_t uiWidth, std::uint32_t uiHeight, const NiPixelFormat& kFormat,
                std::uint32_t uiLevels = 1, std::uint32_t uiFaces = 1);
    // Same format, sizes, pixels (every face) and palette reference.
    NiPixelData(const NiPixelData& kOther);
    NiPixelData& operator=(const NiPixelData&) = delete;
    ~NiPixelData() override;

    // Levels of the full chain: 0 when a side is 0, else the larger bit
    // length of the two sides.
    static std::uint32_t GetFullChainLevels(std::uint32_t uiWidth, std::uint32_t uiHeight);
    // Bytes of one level of that size: bytes per pixel x w x h; (w x h) / 2
    // for formats of fewer than 8 bits; whole 4-by-4 blocks of 8 (DXT1) or
    // 16 bytes for the compressed formats.
    static std::uint64_t ComputeLevelSize(std::uint32_t uiWidth, std::uint32_t uiHeight,
                                          const NiPixelFormat& kFormat);
    // Bytes of one face and of all faces for a chain of uiLevels levels
    // (0 = full chain); false when uiLevels exceeds MAX_LEVELS or the total
    // exceeds MAX_TOTAL_BYTES.
    static bool ComputeSizes(std::uint32_t uiWidth, std::uint32_t uiHeight, const NiPixelFormat& kFormat,
                             std::uint32_t uiLevels, std::uint32_t uiFaces, std::uint64_t& uiFaceSize,
                             std::uint64_t& uiTotalSize);
    static std::uint32_t ComputeBytesPerPixel(const NiPixelFormat& kFormat);

    std::uint8_t* GetPixels(std::uint32_t uiLevel = 0, std::uint32_t uiFace = 0);
    const std::uint8_t* GetPixels(std::uint32_t uiLevel = 0, std::uint32_t uiFace = 0) const;
    std::uint32_t GetWidth(std::uint32_t uiLevel = 0) const;
    std::uint32_t GetHeight(std::uint32_t uiLevel = 0) const;
    std::uint32_t GetSizeInBytes(std::uint32_t uiLevel = 0) const;
    std::uint32_t GetOffsetInBytes(std::uint32_t uiLevel) const;
    std::uint32_t GetFaceSizeInBytes() const { return m_puiOffsets ? m_puiOffsets[m_uiMipmapLevels] : 0; }
    std::uint64_t GetTotalSizeInBytes() const { return std::uint64_t{GetFaceSizeInBytes()} * m_uiFaces; }
    std::uint32_t GetLevelCount() const { return m_uiMipmapLevels; }
    std::uint32_t GetNumMipmapLevels() const { return m_uiMipmapLevels; }
    std::uint32_t GetFaceCount() const { return m_uiFaces; }
    std::uint32_t GetNumFaces() const { return m_uiFaces; }
    std::uint32_t GetBytesPerPixel() const { return m_uiPixelStride; }
    std::uint32_t GetPixelStride() const { return m_uiPixelStride; }
    const NiPixelFormat& GetFormat() const { return m_kPixelFormat; }
    const NiPixelFormat& GetPixelFormat() const { return m_kPixelFormat; }
    NiPalette* GetPalette() const { return m_spPalette; }
    void SetPalette(NiPalette* pkPalette) { m_spPalette = pkPalette; }
    std::uint32_t GetRevisionID() const { return m_uiRevID; }
    void MarkAsChanged() { ++m_uiRevID; }

    // Reverses the bytes of every 16-, 32- or 64-bit unit of the pixels and
    // flips the format's byte-order flag; false (nothing changed) when the
    // channel layout does not allow it.
    bool SwapByteOrder();

    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    // Builds the level tables and zeroed pixels; throws std::bad_alloc when
    // the image is larger than MAX_TOTAL_BYTES or memory runs out.
    void AllocateImage(std::uint32_t uiWidth, std::uint32_t uiHeight, std::uint32_t uiLevels,
                       std::uint32_t uiFaces);
    void FreeImage();

    NiPixelFormat m_kPixelFormat;
    NiPalettePtr m_spPalette;
    std::uint8_t* m_pucPixels = nullptr;
    // One block: widths, heights, then levels + 1 offsets.
    std::uint32_t* m_puiTables = nullptr;
    std::uint32_t* m_puiWidth = nullptr;
    std::uint32_t* m_puiHeight = nullptr;
    std::uint32_t* m_puiOffsets = nullptr;
    std::uint32_t m_uiMipmapLevels = 0;
    std::uint32_t m_uiPixelStride = 0;
    std::uint32_t m_uiRevID = 1;
    std::uint32_t m_uiFaces = 0;
};

using NiPixelDataPtr = NiRefPtr<NiPixelData>;

// Reverses the 8 bytes of each of uiCount consecutive 64-bit values.
void SwapByteOrder64(void* pvData, std::uint32_t uiCount);
