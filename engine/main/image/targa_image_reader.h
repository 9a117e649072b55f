// Truevision TGA files (".tga", ".targa"): uncompressed and run-length
// encoded true-colour, grey-scale and colour-mapped images, read into one
// level and one face, rows top to bottom.
#pragma once

#include "engine/main/image/image_file_reader.h"

#include <cstdint>
#include <vector>

class NiTargaImageReader : public NiImageFileReader {
public:
    NiTargaImageReader() = default;

    bool CanReadExtension(const char* pcExtension) const override;
    NiPixelData* ReadImage(NiBinaryStream& kStream, NiPixelData* pkOptDest) override;
    bool ReadImageHeader(NiBinaryStream& kStream, std::uint32_t& uiWidth, std::uint32_t& uiHeight,
                         NiPixelFormat& kFormat, bool& bMipmap, std::uint32_t& uiFaces) override;

    // How one row of file pixels becomes one row of image pixels.
    enum RowRoutine : std::uint8_t {
        ROW_NONE,
        ROW_BGRA_TO_RGBA,
        ROW_BGR_TO_RGB,
        ROW_INDEX16_TO_RGBA,
        ROW_INDEX16_TO_RGB,
        ROW_1555_TO_RGB,
        ROW_GREY_TO_RGB,
        ROW_INDEX8,
        ROW_INDEX4,
    };

private:
    bool ReadColorMap(NiImageInput& kInput);
    bool ReadPackedRow(NiImageInput& kInput, std::uint8_t* pucRow);
    bool ConvertRow(const std::uint8_t* pucSource, std::uint8_t* pucDest) const;
    bool MapIndex(std::uint32_t uiIndex, std::uint32_t& uiEntry) const;

    // The header.
    std::uint8_t m_ucIDLength = 0;
    std::uint8_t m_ucColorMapType = 0;
    std::uint8_t m_ucImageType = 0;
    std::uint16_t m_usColorMapFirst = 0;
    std::uint16_t m_usColorMapLength = 0;
    std::uint8_t m_ucColorMapEntrySize = 0;
    std::uint16_t m_usXOrigin = 0;
    std::uint16_t m_usYOrigin = 0;
    std::uint16_t m_usWidth = 0;
    std::uint16_t m_usHeight = 0;
    std::uint8_t m_ucPixelDepth = 0;
    std::uint8_t m_ucDescriptor = 0;
    // What the header decided.
    std::uint8_t m_ucSourceBytesPerPixel = 0;
    bool m_bHasAlpha = false;
    bool m_bColorMapped = false;
    bool m_bBottomUp = true;
    bool m_bPacked = false;
    NiPixelFormat m_kOutputFormat = NiPixelFormat::RGB24;
    RowRoutine m_eRowRoutine = ROW_NONE;
    // The colour map as red, green, blue, alpha entries.
    std::vector<NiPalette::PaletteEntry> m_kColorMap;
    // Run state of packed images, carried from row to row.
    std::uint32_t m_uiRunRemaining = 0;
    bool m_bRunRepeats = false;
    std::uint8_t m_aucRunPixel[4] = {};
};
