#include "engine/main/image/sgi_image_reader.h"

#include "engine/system/engine_log.h"

#include <algorithm>
#include <vector>

namespace ni_sgi_reader {

const char* const g_apcExtensions[] = {".sgi", ".rgb", ".rgba", ".int", ".inta"};

// Decodes one packed scan line from data[uiStart, uiEnd) into every
// uiStride-th byte of pucDest, at most uiWidth samples; never reads outside
// the line.
void DecodeScanLine(const std::uint8_t* pucData, std::uint64_t uiStart, std::uint64_t uiEnd,
                    std::uint32_t uiBytesPerChannel, std::uint8_t* pucDest, std::uint32_t uiStride,
                    std::uint32_t uiWidth) {
    std::uint64_t uiPos = uiStart;
    std::uint32_t uiWritten = 0;
    std::uint32_t uiUnit = uiBytesPerChannel;
    while (uiWritten < uiWidth && uiPos + uiUnit <= uiEnd) {
        // The packet's count and flag sit in its low (last) byte.
        std::uint8_t ucPacket = pucData[uiPos + uiUnit - 1];
        uiPos += uiUnit;
        std::uint32_t uiCount = ucPacket & 0x7Fu;
        if (uiCount == 0) {
            break;
        }
        if (ucPacket & 0x80) {
            for (std::uint32_t i = 0; i < uiCount && uiWritten < uiWidth; ++i) {
                if (uiPos + uiUnit > uiEnd) {
                    return;
                }
                pucDest[std::size_t{uiWritten++} * uiStride] = pucData[uiPos];
                uiPos += uiUnit;
            }
        } else {
            if (uiPos + uiUnit > uiEnd) {
                return;
            }
            std::uint8_t ucValue = pucData[uiPos];
            uiPos += uiUnit;
            for (std::uint32_t i = 0; i < uiCount && uiWritten < uiWidth; ++i) {
                pucDest[std::size_t{uiWritten++} * uiStride] = ucValue;
            }
        }
    }
}

}  // namespace ni_sgi_reader

bool NiSgiImageReader::CanReadExtension(const char* pcExtension) const {
    return MatchExtension(pcExtension, ni_sgi_reader::g_apcExtensions, 5);
}

bool NiSgiImageReader::ReadImageHeader(NiBinaryStream& kStream, std::uint32_t& uiWidth,
                                       std::uint32_t& uiHeight, NiPixelFormat& kFormat, bool& bMipmap,
                                       std::uint32_t& uiFaces) {
    kStream.SetEndianSwap(true);
    uiFaces = 1;
    NiImageInput kInput(kStream);
    std::uint16_t usMagic = 0;
    if (!kInput.U16(usMagic) || usMagic != MAGIC) {
        return false;
    }
    std::uint8_t ucStorage = 0;
    kInput.U8(ucStorage);
    NiLockScope<NiTrackedCriticalSection> kLock(m_kReadCriticalSection);
    std::uint16_t usDimension = 0;
    std::uint32_t uiMin = 0;
    std::uint32_t uiMax = 0;
    std::uint32_t uiColorMap = 0;
    kInput.U8(m_ucBytesPerChannel);
    kInput.U16(usDimension);
    kInput.U16(m_usWidth);
    kInput.U16(m_usHeight);
    kInput.U16(m_usChannels);
    kInput.U32(uiMin);
    kInput.U32(uiMax);
    kInput.Skip(84);
    kInput.U32(uiColorMap);
    kInput.Skip(404);
    if (kInput.IsShort()) {
        NiEngineLog("SGI image: the header ends early");
        return false;
    }
    if (ucStorage > 1) {
        NiEngineLog("SGI image: storage %u is not read", ucStorage);
        return false;
    }
    m_bPacked = ucStorage == 1;
    if (m_usChannels >= 5 || (m_ucBytesPerChannel != 1 && m_ucBytesPerChannel != 2)) {
        NiEngineLog("SGI image: %u channels of %u bytes are not read", m_usChannels, m_ucBytesPerChannel);
        return false;
    }
    m_kOutputFormat = (m_usChannels == 2 || m_usChannels == 4) ? NiPixelFormat::RGBA32 : NiPixelFormat::RGB24;
    uiWidth = m_usWidth;
    uiHeight = m_usHeight;
    kFormat = m_kOutputFormat;
    bMipmap = false;
    return true;
}

NiPixelData* NiSgiImageReader::ReadImage(NiBinaryStream& kStream, NiPixelData* pkOptDest) {
    NiLockScope<NiTrackedCriticalSection> kLock(m_kReadCriticalSection);
    std::uint32_t uiWidth = 0;
    std::uint32_t uiHeight = 0;
    NiPixelFormat kFormat;
    bool bMipmap = false;
    std::uint32_t uiFaces = 1;
    if (!ReadHeaderForImage(kStream, "SGI", uiWidth, uiHeight, kFormat, bMipmap, uiFaces)) {
        return nullptr;
    }
    // One without channels could claim any size from a header alone.
    if (m_usChannels == 0) {
        NiEngineLog("SGI image: %u by %u pixels in %u channels", uiWidth, uiHeight, m_usChannels);
        return nullptr;
    }
    NiImageInput kInput(kStream);
    const std::uint64_t uiLines = std::uint64_t{m_usChannels} * uiHeight;
    const std::uint32_t uiBpc = m_ucBytesPerChannel;

    // How many bytes of scan-line data the file must hold, in 64 bits.
    std::vector<std::uint32_t> kStarts;
    std::vector<std::uint32_t> kLengths;
    std::uint64_t uiDataSize = 0;
    std::uint64_t uiTableEnd = HEADER_SIZE + 8 * uiLines;
    if (!m_bPacked) {
        uiDataSize = uiBpc * uiLines * uiWidth;
    } else {
        if (8 * uiLines > kInput.GetRemaining()) {
            NiEngineLog("SGI image: the scan-line tables end early");
            return nullptr;
        }
        kStarts.resize(static_cast<std::size_t>(uiLines));
        kLengths.resize(static_cast<std::size_t>(uiLines));
        kInput.Values(kStarts.data(), uiLines, 4);
        kInput.Values(kLengths.data(), uiLines, 4);
        for (std::size_t i = 0; i < kStarts.size(); ++i) {
            if (kStarts[i] < uiTableEnd) {
                NiEngineLog("SGI image: scan line %zu starts inside the header", i);
                return nullptr;
            }
            uiDataSize = std::max(uiDataSize, kStarts[i] - uiTableEnd + kLengths[i]);
        }
    }
    std::uint64_t uiFaceSize = 0;
    std::uint64_t uiTotal = 0;
    if (kInput.IsShort() || uiDataSize > kInput.GetRemaining() ||
        !NiPixelData::ComputeSizes(uiWidth, uiHeight, m_kOutputFormat, 1, 1, uiFaceSize, uiTotal) ||
        (m_bPacked && uiLines * uiWidth > 128 * (uiDataSize + 1))) {
        NiEngineLog("SGI image: %u by %u pixels in %u channels do not fit the file", uiWidth, uiHeight,
                    m_usChannels);
        return nullptr;
    }
    std::vector<std::uint8_t> kData(static_cast<std::size_t>(std::max<std::uint64_t>(uiDataSize, 1)));
    if (!kInput.Bytes(kData.data(), uiDataSize)) {
        NiEngineLog("SGI image: the scan lines end early");
        return nullptr;
    }

    NiNewPixelData kNew;
    NiPixelData* pkImage = kNew.ReuseOrCreate(pkOptDest, uiWidth, uiHeight, m_kOutputFormat);
    const std::uint32_t uiStride = pkImage->GetBytesPerPixel();
    const std::uint64_t uiRowBytes = std::uint64_t{uiStride} * uiWidth;
    std::uint8_t* pucPixels = pkImage->GetPixels(0, 0);
    for (std::uint32_t c = 0; c < m_usChannels; ++c) {
        for (std::uint32_t y = 0; y < uiHeight; ++y) {
            std::uint8_t* pucRow = pucPixels + (uiHeight - 1 - y) * uiRowBytes + c;
            std::uint64_t uiLine = std::uint64_t{c} * uiHeight + y;
            if (!m_bPacked) {
                const std::uint8_t* pucSource = kData.data() + uiLine * uiWidth * uiBpc;
                for (std::uint32_t x = 0; x < uiWidth; ++x) {
                    pucRow[std::size_t{x} * uiStride] = pucSource[std::size_t{x} * uiBpc];
                }
            } else {
                std::uint64_t uiStart = kStarts[uiLine] - uiTableEnd;
                ni_sgi_reader::DecodeScanLine(kData.data(), uiStart, uiStart + kLengths[uiLine], uiBpc,
                                              pucRow, uiStride, uiWidth);
            }
        }
    }

    // Grey fills red, green and blue; a second channel is alpha.
    std::uint64_t uiPixels = std::uint64_t{uiWidth} * uiHeight;
    for (std::uint64_t i = 0; i < uiPixels && m_usChannels <= 2 && m_usChannels > 0; ++i) {
        std::uint8_t* puc = pucPixels + i * uiStride;
        if (m_usChannels == 2) {
            puc[3] = puc[1];
        }
        puc[1] = puc[2] = puc[0];
    }
    pkImage->MarkAsChanged();
    kNew.Release();
    return pkImage;
}
