#include "engine/main/image/targa_image_reader.h"

#include "engine/system/engine_log.h"

#include <algorithm>
#include <cstring>

namespace ni_targa_reader {

const char* const g_apcExtensions[] = {".tga", ".targa"};

// Five-bit channels of a 1555 pixel, shifted up without repeating bits.
void Unpack1555(std::uint8_t ucLo, std::uint8_t ucHi, std::uint8_t* pucRGB) {
    pucRGB[0] = static_cast<std::uint8_t>((ucHi & 0x7C) << 1);
    pucRGB[1] = static_cast<std::uint8_t>(((ucHi & 0x03) << 6) | ((ucLo >> 5) << 3));
    pucRGB[2] = static_cast<std::uint8_t>((ucLo & 0x1F) << 3);
}

// Colour-mapped images index the map with the file's index minus the first
// entry; every index must name an entry of the map.
constexpr std::uint32_t MAX_COLOR_MAP_END = 16384;

}  // namespace ni_targa_reader

bool NiTargaImageReader::CanReadExtension(const char* pcExtension) const {
    return MatchExtension(pcExtension, ni_targa_reader::g_apcExtensions, 2);
}

bool NiTargaImageReader::ReadImageHeader(NiBinaryStream& kStream, std::uint32_t& uiWidth,
                                         std::uint32_t& uiHeight, NiPixelFormat& kFormat, bool& bMipmap,
                                         std::uint32_t& uiFaces) {
    kStream.SetEndianSwap(false);
    uiFaces = 1;
    NiLockScope<NiTrackedCriticalSection> kLock(m_kReadCriticalSection);
    NiImageInput kInput(kStream);
    kInput.U8(m_ucIDLength);
    kInput.U8(m_ucColorMapType);
    kInput.U8(m_ucImageType);
    kInput.U16(m_usColorMapFirst);
    kInput.U16(m_usColorMapLength);
    kInput.U8(m_ucColorMapEntrySize);
    kInput.U16(m_usXOrigin);
    kInput.U16(m_usYOrigin);
    kInput.U16(m_usWidth);
    kInput.U16(m_usHeight);
    kInput.U8(m_ucPixelDepth);
    kInput.U8(m_ucDescriptor);
    kInput.Skip(m_ucIDLength);
    if (kInput.IsShort()) {
        NiEngineLog("TGA image: the header ends early");
        return false;
    }
    m_bBottomUp = (m_ucDescriptor & 0x20) == 0;

    switch (m_ucImageType) {
        case 1:
            m_bColorMapped = true;
            m_bPacked = false;
            break;
        case 2:
        case 3:
            m_bColorMapped = false;
            m_bPacked = false;
            break;
        case 9:
            m_bColorMapped = true;
            m_bPacked = true;
            break;
        case 10:
        case 11:
            m_bColorMapped = false;
            m_bPacked = true;
            break;
        default:
            NiEngineLog("TGA image: image type %u is not read", m_ucImageType);
            return false;
    }
    m_bHasAlpha = (m_bColorMapped ? m_ucColorMapEntrySize : m_ucPixelDepth) == 32;

    m_ucSourceBytesPerPixel = 0;
    m_eRowRoutine = ROW_NONE;
    if (!m_bColorMapped) {
        m_kOutputFormat = m_bHasAlpha ? NiPixelFormat::RGBA32 : NiPixelFormat::RGB24;
        switch (m_ucPixelDepth) {
            case 4:
                NiEngineLog("TGA image: 4-bit pixels without a colour map");
                return false;
            case 8:
                m_ucSourceBytesPerPixel = 1;
                m_eRowRoutine = ROW_GREY_TO_RGB;
                break;
            case 15:
            case 16:
                m_ucSourceBytesPerPixel = 2;
                m_eRowRoutine = ROW_1555_TO_RGB;
                break;
            case 24:
                m_ucSourceBytesPerPixel = 3;
                m_eRowRoutine = ROW_BGR_TO_RGB;
                break;
            case 32:
                m_ucSourceBytesPerPixel = 4;
                m_eRowRoutine = ROW_BGRA_TO_RGBA;
                break;
            default:
                break;  // the read refuses it
        }
    } else {
        // The index depth decides the output: 4- and 8-bit indices stay
        // indices, 16-bit indices are looked up into colours.
        switch (m_ucPixelDepth) {
            case 4:
                m_ucSourceBytesPerPixel = 0;
                m_eRowRoutine = ROW_INDEX4;
                m_kOutputFormat = m_bHasAlpha ? NiPixelFormat::PALA4 : NiPixelFormat::PAL4;
                break;
            case 8:
                m_ucSourceBytesPerPixel = 1;
                m_eRowRoutine = ROW_INDEX8;
                m_kOutputFormat = m_bHasAlpha ? NiPixelFormat::PALA8 : NiPixelFormat::PAL8;
                break;
            case 15:
            case 16:
                m_ucSourceBytesPerPixel = 2;
                m_eRowRoutine = m_bHasAlpha ? ROW_INDEX16_TO_RGBA : ROW_INDEX16_TO_RGB;
                m_kOutputFormat = m_bHasAlpha ? NiPixelFormat::RGBA32 : NiPixelFormat::RGB24;
                break;
            default:
                NiEngineLog("TGA image: colour-map indices of %u bits", m_ucPixelDepth);
                return false;
        }
    }

    m_uiRunRemaining = 0;
    m_bRunRepeats = false;
    uiWidth = m_usWidth;
    uiHeight = m_usHeight;
    kFormat = m_kOutputFormat;
    bMipmap = false;
    return true;
}

bool NiTargaImageReader::ReadColorMap(NiImageInput& kInput) {
    std::uint32_t uiLength = m_usColorMapLength;
    std::uint32_t uiEntryBytes = 0;
    switch (m_ucColorMapEntrySize) {
        case 8:
            uiEntryBytes = 1;
            break;
        case 15:
        case 16:
            uiEntryBytes = 2;
            break;
        case 24:
            uiEntryBytes = 3;
            break;
        case 32:
            uiEntryBytes = 4;
            break;
        default:
            NiEngineLog("TGA image: colour-map entries of %u bits", m_ucColorMapEntrySize);
            return false;
    }
    std::vector<std::uint8_t> kRaw(std::size_t{uiLength} * uiEntryBytes);
    if (!kInput.Bytes(kRaw.data(), kRaw.size())) {
        return false;
    }
    m_kColorMap.assign(uiLength, NiPalette::PaletteEntry{});
    for (std::uint32_t i = 0; i < uiLength; ++i) {
        const std::uint8_t* puc = &kRaw[std::size_t{i} * uiEntryBytes];
        NiPalette::PaletteEntry& kEntry = m_kColorMap[i];
        std::uint8_t aucRGB[3];
        switch (uiEntryBytes) {
            case 1:
                kEntry = {puc[0], puc[0], puc[0], 255};
                break;
            case 2:
                ni_targa_reader::Unpack1555(puc[0], puc[1], aucRGB);
                kEntry = {aucRGB[0], aucRGB[1], aucRGB[2], 255};
                break;
            case 3:
                kEntry = {puc[2], puc[1], puc[0], 255};
                break;
            default:
                kEntry = {puc[2], puc[1], puc[0], puc[3]};
                break;
        }
    }
    return true;
}

bool NiTargaImageReader::ReadPackedRow(NiImageInput& kInput, std::uint8_t* pucRow) {
    std::uint32_t uiStride = m_ucSourceBytesPerPixel;
    std::uint32_t uiMissing = m_usWidth;
    while (uiMissing > 0) {
        if (m_uiRunRemaining == 0) {
            std::uint8_t ucHeader = 0;
            if (!kInput.U8(ucHeader)) {
                return false;
            }
            if (ucHeader & 0x80) {
                m_uiRunRemaining = (ucHeader & 0x7Fu) + 1;
                m_bRunRepeats = true;
                if (!kInput.Bytes(m_aucRunPixel, uiStride)) {
                    return false;
                }
            } else {
                m_uiRunRemaining = ucHeader + 1u;
                m_bRunRepeats = false;
            }
        }
        std::uint32_t uiCount = std::min(m_uiRunRemaining, uiMissing);
        if (m_bRunRepeats) {
            for (std::uint32_t i = 0; i < uiCount; ++i) {
                std::memcpy(pucRow + i * uiStride, m_aucRunPixel, uiStride);
            }
        } else if (!kInput.Bytes(pucRow, std::uint64_t{uiCount} * uiStride)) {
            return false;
        }
        pucRow += uiCount * uiStride;
        m_uiRunRemaining -= uiCount;
        uiMissing -= uiCount;
    }
    return true;
}

bool NiTargaImageReader::MapIndex(std::uint32_t uiIndex, std::uint32_t& uiEntry) const {
    if (uiIndex < m_usColorMapFirst || uiIndex - m_usColorMapFirst >= m_kColorMap.size()) {
        NiEngineLog("TGA image: index %u outside the colour map [%u, %u)", uiIndex, m_usColorMapFirst,
                    m_usColorMapFirst + static_cast<std::uint32_t>(m_kColorMap.size()));
        return false;
    }
    uiEntry = uiIndex - m_usColorMapFirst;
    return true;
}

bool NiTargaImageReader::ConvertRow(const std::uint8_t* pucSource, std::uint8_t* pucDest) const {
    std::uint32_t uiWidth = m_usWidth;
    std::uint32_t uiEntry = 0;
    switch (m_eRowRoutine) {
        case ROW_BGRA_TO_RGBA:
            for (std::uint32_t x = 0; x < uiWidth; ++x, pucSource += 4, pucDest += 4) {
                pucDest[0] = pucSource[2];
                pucDest[1] = pucSource[1];
                pucDest[2] = pucSource[0];
                pucDest[3] = pucSource[3];
            }
            return true;
        case ROW_BGR_TO_RGB:
            for (std::uint32_t x = 0; x < uiWidth; ++x, pucSource += 3, pucDest += 3) {
                pucDest[0] = pucSource[2];
                pucDest[1] = pucSource[1];
                pucDest[2] = pucSource[0];
            }
            return true;
        case ROW_INDEX16_TO_RGBA:
        case ROW_INDEX16_TO_RGB: {
            std::uint32_t uiOut = m_eRowRoutine == ROW_INDEX16_TO_RGBA ? 4 : 3;
            for (std::uint32_t x = 0; x < uiWidth; ++x, pucSource += 2, pucDest += uiOut) {
                if (!MapIndex(pucSource[0] | (pucSource[1] << 8u), uiEntry)) {
                    return false;
                }
                const NiPalette::PaletteEntry& kEntry = m_kColorMap[uiEntry];
                pucDest[0] = kEntry.m_ucRed;
                pucDest[1] = kEntry.m_ucGreen;
                pucDest[2] = kEntry.m_ucBlue;
                if (uiOut == 4) {
                    pucDest[3] = kEntry.m_ucAlpha;
                }
            }
            return true;
        }
        case ROW_1555_TO_RGB:
            for (std::uint32_t x = 0; x < uiWidth; ++x, pucSource += 2, pucDest += 3) {
                ni_targa_reader::Unpack1555(pucSource[0], pucSource[1], pucDest);
            }
            return true;
        case ROW_GREY_TO_RGB:
            for (std::uint32_t x = 0; x < uiWidth; ++x, ++pucSource, pucDest += 3) {
                pucDest[0] = pucDest[1] = pucDest[2] = pucSource[0];
            }
            return true;
        case ROW_INDEX8:
            for (std::uint32_t x = 0; x < uiWidth; ++x) {
                if (!MapIndex(pucSource[x], uiEntry)) {
                    return false;
                }
                pucDest[x] = static_cast<std::uint8_t>(uiEntry);
            }
            return true;
        case ROW_INDEX4:
            // Two indices per byte, each mapped on its own.
            for (std::uint32_t x = 0; x < uiWidth / 2; ++x) {
                std::uint32_t uiHigh = 0;
                std::uint32_t uiLow = 0;
                if (!MapIndex(pucSource[x] >> 4, uiHigh) || !MapIndex(pucSource[x] & 0x0F, uiLow)) {
                    return false;
                }
                pucDest[x] = static_cast<std::uint8_t>((uiHigh << 4) | uiLow);
            }
            return true;
        default:
            return false;
    }
}

NiPixelData* NiTargaImageReader::ReadImage(NiBinaryStream& kStream, NiPixelData* pkOptDest) {
    NiLockScope<NiTrackedCriticalSection> kLock(m_kReadCriticalSection);
    std::uint32_t uiWidth = 0;
    std::uint32_t uiHeight = 0;
    NiPixelFormat kFormat;
    bool bMipmap = false;
    std::uint32_t uiFaces = 1;
    if (!ReadHeaderForImage(kStream, "TGA", uiWidth, uiHeight, kFormat, bMipmap, uiFaces)) {
        return nullptr;
    }
    if (m_eRowRoutine == ROW_NONE) {
        NiEngineLog("TGA image: pixels of %u bits are not read", m_ucPixelDepth);
        return nullptr;
    }
    std::uint64_t uiRowBytes = std::uint64_t{m_ucSourceBytesPerPixel} * uiWidth;
    if (m_ucSourceBytesPerPixel == 0) {
        // 4-bit rows: whole bytes only, and no runs of half bytes.
        if ((uiWidth & 1) != 0 || m_bPacked) {
            NiEngineLog("TGA image: 4-bit rows must be packed whole bytes of an even width");
            return nullptr;
        }
        uiRowBytes = uiWidth / 2;
    }

    NiImageInput kInput(kStream);
    if (m_ucColorMapType != 0) {
        if (std::uint32_t{m_usColorMapFirst} + m_usColorMapLength + 1 >= ni_targa_reader::MAX_COLOR_MAP_END) {
            NiEngineLog("TGA image: the colour map ends past entry %u", ni_targa_reader::MAX_COLOR_MAP_END);
            return nullptr;
        }
        if (!ReadColorMap(kInput)) {
            NiEngineLog("TGA image: the colour map cannot be read");
            return nullptr;
        }
    } else if (m_bColorMapped) {
        NiEngineLog("TGA image: a colour-mapped image without colour map");
        return nullptr;
    }

    // The file must be able to hold the image before it is allocated: plain
    // rows byte for byte, packed rows at most 128 pixels per packet byte.
    std::uint64_t uiFaceSize = 0;
    std::uint64_t uiTotal = 0;
    std::uint64_t uiPixels = std::uint64_t{uiWidth} * uiHeight;
    if (!NiPixelData::ComputeSizes(uiWidth, uiHeight, m_kOutputFormat, 1, 1, uiFaceSize, uiTotal) ||
        (!m_bPacked && uiRowBytes * uiHeight > kInput.GetRemaining()) ||
        (m_bPacked && uiPixels > 128 * kInput.GetRemaining())) {
        NiEngineLog("TGA image: %u by %u pixels do not fit the file", uiWidth, uiHeight);
        return nullptr;
    }

    NiNewPixelData kNew;
    NiPixelData* pkImage = kNew.ReuseOrCreate(pkOptDest, uiWidth, uiHeight, m_kOutputFormat);
    std::vector<std::uint8_t> kRow(static_cast<std::size_t>(std::max<std::uint64_t>(uiRowBytes, 1)));
    std::uint32_t uiImageStride = pkImage->GetBytesPerPixel();
    std::uint64_t uiDestRow = uiImageStride ? std::uint64_t{uiImageStride} * uiWidth : uiWidth / 2;
    std::uint8_t* pucLevel = pkImage->GetPixels(0, 0);
    for (std::uint32_t y = 0; y < uiHeight; ++y) {
        bool bRead = m_bPacked ? ReadPackedRow(kInput, kRow.data()) : kInput.Bytes(kRow.data(), uiRowBytes);
        if (!bRead) {
            NiEngineLog("TGA image: the pixels end early");
            return nullptr;
        }
        std::uint32_t uiRow = m_bBottomUp ? uiHeight - 1 - y : y;
        if (!ConvertRow(kRow.data(), pucLevel + uiRow * uiDestRow)) {
            return nullptr;
        }
    }
    if (m_bColorMapped && (m_eRowRoutine == ROW_INDEX8 || m_eRowRoutine == ROW_INDEX4)) {
        pkImage->SetPalette(
            new NiPalette(m_bHasAlpha, static_cast<std::uint32_t>(m_kColorMap.size()), m_kColorMap.data()));
    }
    pkImage->MarkAsChanged();
    kNew.Release();
    return pkImage;
}
