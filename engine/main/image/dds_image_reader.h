// DirectDraw Surface files (".dds"): block-compressed (DXT1, DXT3, DXT5) and
// floating-point images kept in their own format, and uncompressed 16-, 24-
// and 32-bit colour expanded to RGB24 or RGBA32; every declared mipmap level
// and the six faces of cube maps. Volume textures are refused.
#pragma once

#include "engine/main/image/image_file_reader.h"

#include <cstdint>

class NiDdsImageReader : public NiImageFileReader {
public:
    static constexpr std::uint32_t MAGIC = 0x20534444;  // "DDS "
    static constexpr std::uint32_t HEADER_SIZE = 124;

    bool CanReadExtension(const char* pcExtension) const override;
    NiPixelData* ReadImage(NiBinaryStream& kStream, NiPixelData* pkOptDest) override;
    bool ReadImageHeader(NiBinaryStream& kStream, std::uint32_t& uiWidth, std::uint32_t& uiHeight,
                         NiPixelFormat& kFormat, bool& bMipmap, std::uint32_t& uiFaces) override;

private:
    bool ReadExpandedLevel(NiImageInput& kInput, NiPixelData& kImage, std::uint32_t uiLevel,
                           std::uint32_t uiFace);

    std::uint32_t m_uiHeight = 0;
    std::uint32_t m_uiWidth = 0;
    std::uint32_t m_uiLevels = 1;
    std::uint32_t m_uiFaces = 1;
    NiPixelFormat m_kFileFormat = NiPixelFormat::DXT1;
    NiPixelFormat m_kOutputFormat = NiPixelFormat::DXT1;
};
