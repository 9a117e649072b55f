// SGI image files (".sgi", ".rgb", ".rgba", ".int", ".inta"): a 512-byte
// big-endian header, then the channels verbatim or as run-length encoded
// scan lines found through a table of offsets. One to four channels of one
// or two bytes become RGB24 or RGBA32, rows top to bottom.
#pragma once

#include "engine/main/image/image_file_reader.h"

#include <cstdint>

class NiSgiImageReader : public NiImageFileReader {
public:
    static constexpr std::uint16_t MAGIC = 474;
    static constexpr std::uint32_t HEADER_SIZE = 512;

    bool CanReadExtension(const char* pcExtension) const override;
    NiPixelData* ReadImage(NiBinaryStream& kStream, NiPixelData* pkOptDest) override;
    bool ReadImageHeader(NiBinaryStream& kStream, std::uint32_t& uiWidth, std::uint32_t& uiHeight,
                         NiPixelFormat& kFormat, bool& bMipmap, std::uint32_t& uiFaces) override;

private:
    std::uint16_t m_usWidth = 0;
    std::uint16_t m_usHeight = 0;
    std::uint16_t m_usChannels = 0;
    std::uint8_t m_ucBytesPerChannel = 1;
    bool m_bPacked = false;
    NiPixelFormat m_kOutputFormat = NiPixelFormat::RGB24;
};
