#include "engine/main/image/bitmap_image_reader.h"

#include "engine/system/engine_log.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace ni_bitmap_reader {
const char* const g_apcExtensions[] = {".bmp"};
constexpr std::uint32_t MAX_COLORS = 256;
}  // namespace ni_bitmap_reader

bool NiBitmapImageReader::CanReadExtension(const char* pcExtension) const {
    return MatchExtension(pcExtension, ni_bitmap_reader::g_apcExtensions, 1);
}

bool NiBitmapImageReader::ReadImageHeader(NiBinaryStream& kStream, std::uint32_t& uiWidth,
                                          std::uint32_t& uiHeight, NiPixelFormat& kFormat, bool& bMipmap,
                                          std::uint32_t& uiFaces) {
    kStream.SetEndianSwap(false);
    uiFaces = 1;
    NiImageInput kInput(kStream);
    std::uint16_t usType = 0;
    if (!kInput.U16(usType) || usType != MAGIC) {
        return false;
    }
    NiLockScope<NiTrackedCriticalSection> kLock(m_kReadCriticalSection);
    std::uint32_t uiFileSize = 0;
    std::uint16_t ausReserved[2] = {};
    std::uint32_t uiWidthField = 0;
    std::uint32_t uiHeightField = 0;
    std::uint16_t usPlanes = 0;
    std::uint32_t uiCompression = 0;
    std::uint32_t uiImageSize = 0;
    std::uint32_t auiResolution[2] = {};
    std::uint32_t uiColorsUsed = 0;
    std::uint32_t uiColorsImportant = 0;
    kInput.U32(uiFileSize);
    kInput.U16(ausReserved[0]);
    kInput.U16(ausReserved[1]);
    kInput.U32(m_uiPixelOffset);
    kInput.U32(m_uiInfoSize);
    kInput.U32(uiWidthField);
    kInput.U32(uiHeightField);
    kInput.U16(usPlanes);
    kInput.U16(m_usBitCount);
    kInput.U32(uiCompression);
    kInput.U32(uiImageSize);
    kInput.U32(auiResolution[0]);
    kInput.U32(auiResolution[1]);
    kInput.U32(uiColorsUsed);
    kInput.U32(uiColorsImportant);
    if (kInput.IsShort() || m_uiInfoSize < MIN_INFO_SIZE) {
        NiEngineLog("BMP image: the header ends early or is not an info header");
        return false;
    }
    switch (m_usBitCount) {
        case 4:
        case 8:
            m_kOutputFormat = NiPixelFormat::PAL8;
            break;
        case 24:
            m_kOutputFormat = NiPixelFormat::RGB24;
            break;
        case 32:
            m_kOutputFormat = NiPixelFormat::RGBA32;
            break;
        default:
            NiEngineLog("BMP image: %u bits per pixel are not read", m_usBitCount);
            return false;
    }
    if (uiCompression == 1 || uiCompression == 2) {
        NiEngineLog("BMP image: run-length compressed bitmaps are not read");
        return false;
    }
    std::int32_t iWidth = static_cast<std::int32_t>(uiWidthField);
    std::int32_t iHeight = static_cast<std::int32_t>(uiHeightField);
    if (iWidth < 0 || iHeight == INT_MIN) {
        NiEngineLog("BMP image: size %d by %d", iWidth, iHeight);
        return false;
    }
    m_uiWidth = static_cast<std::uint32_t>(iWidth);
    m_bBottomUp = iHeight >= 0;
    m_uiHeight = static_cast<std::uint32_t>(iHeight < 0 ? -iHeight : iHeight);
    m_uiColors = uiColorsUsed;
    if (m_uiColors == 0 && m_usBitCount != 24 && m_usBitCount != 32) {
        m_uiColors = 1u << m_usBitCount;
    }
    if (m_uiColors > ni_bitmap_reader::MAX_COLORS) {
        NiEngineLog("BMP image: %u colours", m_uiColors);
        return false;
    }
    uiWidth = m_uiWidth;
    uiHeight = m_uiHeight;
    kFormat = m_kOutputFormat;
    bMipmap = true;
    return true;
}

NiPixelData* NiBitmapImageReader::ReadImage(NiBinaryStream& kStream, NiPixelData* pkOptDest) {
    NiLockScope<NiTrackedCriticalSection> kLock(m_kReadCriticalSection);
    std::uint32_t uiWidth = 0;
    std::uint32_t uiHeight = 0;
    NiPixelFormat kFormat;
    bool bMipmap = false;
    std::uint32_t uiFaces = 1;
    if (!ReadHeaderForImage(kStream, "BMP", uiWidth, uiHeight, kFormat, bMipmap, uiFaces)) {
        return nullptr;
    }
    NiImageInput kInput(kStream);
    // The colour table follows the info header, whatever its size.
    std::uint64_t uiPosition = FILE_HEADER_SIZE + std::uint64_t{m_uiInfoSize};
    if (!kInput.Skip(m_uiInfoSize - MIN_INFO_SIZE)) {
        NiEngineLog("BMP image: the info header ends early");
        return nullptr;
    }
    NiPalette::PaletteEntry akTable[ni_bitmap_reader::MAX_COLORS];
    for (NiPalette::PaletteEntry& kEntry : akTable) {
        kEntry = {0, 0, 0, 255};
    }
    std::uint8_t aucRaw[ni_bitmap_reader::MAX_COLORS * 4];
    if (!kInput.Bytes(aucRaw, std::uint64_t{m_uiColors} * 4)) {
        NiEngineLog("BMP image: the colour table ends early");
        return nullptr;
    }
    for (std::uint32_t i = 0; i < m_uiColors; ++i) {
        akTable[i] = {aucRaw[i * 4 + 2], aucRaw[i * 4 + 1], aucRaw[i * 4], 255};
    }
    uiPosition += std::uint64_t{m_uiColors} * 4;
    if (m_uiPixelOffset > uiPosition && !kInput.Skip(m_uiPixelOffset - uiPosition)) {
        NiEngineLog("BMP image: the pixels start past the end");
        return nullptr;
    }

    std::uint64_t uiFileRow = 0;
    std::uint64_t uiDestRow = 0;
    if (m_usBitCount == 4) {
        uiFileRow = ((std::uint64_t{uiWidth} + 1) / 2 + 3) & ~std::uint64_t{3};
        uiDestRow = uiWidth;
    } else {
        uiDestRow = std::uint64_t{uiWidth} * (m_usBitCount / 8);
        uiFileRow = (uiDestRow + 3) & ~std::uint64_t{3};
    }
    std::uint64_t uiFaceSize = 0;
    std::uint64_t uiTotal = 0;
    if (uiFileRow * uiHeight > kInput.GetRemaining() ||
        !NiPixelData::ComputeSizes(uiWidth, uiHeight, m_kOutputFormat, 1, 1, uiFaceSize, uiTotal)) {
        NiEngineLog("BMP image: %u by %u pixels do not fit the file", uiWidth, uiHeight);
        return nullptr;
    }

    NiNewPixelData kNew;
    NiPixelData* pkImage = kNew.ReuseOrCreate(pkOptDest, uiWidth, uiHeight, m_kOutputFormat);
    std::uint8_t* pucPixels = pkImage->GetPixels(0, 0);
    std::vector<std::uint8_t> kRow(static_cast<std::size_t>(std::max<std::uint64_t>(uiFileRow, 1)));
    for (std::uint32_t y = 0; y < uiHeight; ++y) {
        if (!kInput.Bytes(kRow.data(), uiFileRow)) {
            NiEngineLog("BMP image: the pixels end early");
            return nullptr;
        }
        std::uint32_t uiRow = m_bBottomUp ? uiHeight - 1 - y : y;
        std::uint8_t* pucDest = pucPixels + uiRow * uiDestRow;
        if (m_usBitCount == 4) {
            for (std::uint32_t x = 0; x < uiWidth; ++x) {
                std::uint8_t ucByte = kRow[x / 2];
                pucDest[x] = (x & 1) ? (ucByte & 0x0F) : (ucByte >> 4);
            }
            continue;
        }
        std::copy(kRow.begin(), kRow.begin() + static_cast<std::ptrdiff_t>(uiDestRow), pucDest);
        if (m_usBitCount >= 24) {
            std::uint32_t uiStride = m_usBitCount / 8;
            for (std::uint32_t x = 0; x < uiWidth; ++x) {
                std::swap(pucDest[x * uiStride], pucDest[x * uiStride + 2]);
            }
        }
    }
    if (m_kOutputFormat == NiPixelFormat::PAL8) {
        pkImage->SetPalette(new NiPalette(false, ni_bitmap_reader::MAX_COLORS, akTable));
    }
    pkImage->MarkAsChanged();
    kNew.Release();
    return pkImage;
}
