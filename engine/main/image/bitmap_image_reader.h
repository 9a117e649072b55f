// Windows bitmap files (".bmp"): uncompressed 4-, 8-, 24- and 32-bit images
// after a file header and an info header of 40 bytes or more, read into PAL8
// with a 256-entry palette, RGB24 or RGBA32, rows top to bottom.
#pragma once

#include "engine/main/image/image_file_reader.h"

#include <cstdint>

class NiBitmapImageReader : public NiImageFileReader {
public:
    static constexpr std::uint16_t MAGIC = 0x4D42;  // "BM"
    static constexpr std::uint32_t FILE_HEADER_SIZE = 14;
    static constexpr std::uint32_t MIN_INFO_SIZE = 40;

    bool CanReadExtension(const char* pcExtension) const override;
    NiPixelData* ReadImage(NiBinaryStream& kStream, NiPixelData* pkOptDest) override;
    bool ReadImageHeader(NiBinaryStream& kStream, std::uint32_t& uiWidth, std::uint32_t& uiHeight,
                         NiPixelFormat& kFormat, bool& bMipmap, std::uint32_t& uiFaces) override;

private:
    std::uint32_t m_uiWidth = 0;
    std::uint32_t m_uiHeight = 0;
    NiPixelFormat m_kOutputFormat = NiPixelFormat::RGB24;
    std::uint16_t m_usBitCount = 0;
    std::uint32_t m_uiColors = 0;
    std::uint32_t m_uiPixelOffset = 0;
    std::uint32_t m_uiInfoSize = 0;
    bool m_bBottomUp = true;
};
