#include "engine/main/image/dds_image_reader.h"

#include "engine/system/engine_log.h"

#include <algorithm>
#include <vector>

namespace ni_dds_reader {

const char* const g_apcExtensions[] = {".dds"};

constexpr std::uint32_t FLAGS_REQUIRED = 0x1007;  // caps, height, width, pixel format
constexpr std::uint32_t FLAG_DEPTH = 0x800000;
constexpr std::uint32_t PF_FOURCC = 0x4;
constexpr std::uint32_t PF_RGB = 0x40;
constexpr std::uint32_t PF_ALPHA_PIXELS = 0x1;
constexpr std::uint32_t CAPS_COMPLEX = 0x8;
constexpr std::uint32_t CAPS_TEXTURE = 0x1000;
constexpr std::uint32_t CAPS_MIPMAP = 0x400000;
constexpr std::uint32_t CAPS2_CUBEMAP = 0x200;
constexpr std::uint32_t CAPS2_ALL_FACES = 0xFC00;
constexpr std::uint32_t CAPS2_VOLUME = 0x200000;

constexpr std::uint32_t FourCC(char a, char b, char c, char d) {
    return std::uint32_t(std::uint8_t(a)) | (std::uint32_t(std::uint8_t(b)) << 8) |
           (std::uint32_t(std::uint8_t(c)) << 16) | (std::uint32_t(std::uint8_t(d)) << 24);
}

// The four-character codes read, and the format each one keeps.
struct CodeFormat {
    std::uint32_t m_uiCode;
    const NiPixelFormat* m_pkFormat;
};
const CodeFormat g_akCodes[] = {
    {FourCC('D', 'X', 'T', '1'), &NiPixelFormat::DXT1},
    {FourCC('D', 'X', 'T', '3'), &NiPixelFormat::DXT3},
    {FourCC('D', 'X', 'T', '5'), &NiPixelFormat::DXT5},
    {111, &NiPixelFormat::R16H},
    {112, &NiPixelFormat::RG32H},
    {113, &NiPixelFormat::RGBA64H},
    {114, &NiPixelFormat::R32F},
    {115, &NiPixelFormat::RG64F},
    {116, &NiPixelFormat::RGBA128F},
};

// An n-bit channel value widened to 8 bits by repeating its bits downward;
// wider channels keep their top 8 bits.
std::uint8_t Expand(std::uint32_t uiValue, std::uint32_t uiBits) {
    if (uiBits == 0) {
        return 0;
    }
    if (uiBits >= 8) {
        return static_cast<std::uint8_t>(uiValue >> (uiBits - 8));
    }
    std::uint32_t uiResult = 0;
    for (std::int32_t iShift = 8 - static_cast<std::int32_t>(uiBits);
         iShift > -static_cast<std::int32_t>(uiBits); iShift -= static_cast<std::int32_t>(uiBits)) {
        uiResult |= iShift >= 0 ? uiValue << iShift : uiValue >> -iShift;
    }
    return static_cast<std::uint8_t>(uiResult);
}

}  // namespace ni_dds_reader

bool NiDdsImageReader::CanReadExtension(const char* pcExtension) const {
    return MatchExtension(pcExtension, ni_dds_reader::g_apcExtensions, 1);
}

bool NiDdsImageReader::ReadImageHeader(NiBinaryStream& kStream, std::uint32_t& uiWidth,
                                       std::uint32_t& uiHeight, NiPixelFormat& kFormat, bool& bMipmap,
                                       std::uint32_t& uiFaces) {
    using namespace ni_dds_reader;
    NiLockScope<NiTrackedCriticalSection> kLock(m_kReadCriticalSection);
    kStream.SetEndianSwap(false);
    NiImageInput kInput(kStream);
    std::uint32_t uiMagic = 0;
    kInput.U32(uiMagic);
    if (uiMagic != MAGIC) {
        if (__builtin_bswap32(uiMagic) != MAGIC) {
            return false;
        }
        kStream.SetEndianSwap(true);
    }
    std::uint32_t uiSize = 0;
    std::uint32_t uiFlags = 0;
    std::uint32_t uiPitch = 0;
    std::uint32_t uiDepth = 0;
    std::uint32_t uiMipCount = 0;
    kInput.U32(uiSize);
    kInput.U32(uiFlags);
    if (kInput.IsShort() || uiSize != HEADER_SIZE || (uiFlags & FLAGS_REQUIRED) != FLAGS_REQUIRED) {
        NiEngineLog("DDS image: not a texture header");
        return false;
    }
    kInput.U32(m_uiHeight);
    kInput.U32(m_uiWidth);
    kInput.U32(uiPitch);
    kInput.U32(uiDepth);
    kInput.U32(uiMipCount);
    if ((uiFlags & FLAG_DEPTH) && uiDepth != 0) {
        NiEngineLog("DDS image: volume textures are not read");
        return false;
    }
    kInput.Skip(44);

    std::uint32_t uiPFSize = 0;
    std::uint32_t uiPFFlags = 0;
    std::uint32_t uiCode = 0;
    kInput.U32(uiPFSize);
    kInput.U32(uiPFFlags);
    kInput.U32(uiCode);
    if (uiPFFlags & PF_FOURCC) {
        const CodeFormat* pkFound = nullptr;
        for (const CodeFormat& kCode : g_akCodes) {
            if (kCode.m_uiCode == uiCode) {
                pkFound = &kCode;
            }
        }
        if (!pkFound) {
            NiEngineLog("DDS image: four-character code 0x%08X is not read", uiCode);
            return false;
        }
        m_kFileFormat = *pkFound->m_pkFormat;
        m_kOutputFormat = m_kFileFormat;
        kInput.Skip(20);
    } else if (uiPFFlags & PF_RGB) {
        std::uint32_t uiBits = 0;
        std::uint32_t auiMasks[4] = {};
        kInput.U32(uiBits);
        for (std::uint32_t& uiMask : auiMasks) {
            kInput.U32(uiMask);
        }
        if (!(uiPFFlags & PF_ALPHA_PIXELS)) {
            auiMasks[3] = 0;
        }
        if (uiBits != 16 && uiBits != 24 && uiBits != 32) {
            NiEngineLog("DDS image: %u-bit colour is not read", uiBits);
            return false;
        }
        if (!NiPixelFormat::CreateFromRGBAMasks(static_cast<std::uint8_t>(uiBits), auiMasks[0], auiMasks[1],
                                                auiMasks[2], auiMasks[3], m_kFileFormat)) {
            NiEngineLog("DDS image: colour masks %08X %08X %08X %08X are not read", auiMasks[0], auiMasks[1],
                        auiMasks[2], auiMasks[3]);
            return false;
        }
        if (uiBits == 16) {
            m_kOutputFormat = m_kFileFormat.GetMask(NiPixelFormat::COMP_ALPHA) ? NiPixelFormat::RGBA32
                                                                               : NiPixelFormat::RGB24;
        } else {
            m_kOutputFormat = uiBits == 24 ? NiPixelFormat::RGB24 : NiPixelFormat::RGBA32;
        }
    } else {
        NiEngineLog("DDS image: pixel format flags 0x%X are not read", uiPFFlags);
        return false;
    }

    std::uint32_t uiCaps1 = 0;
    std::uint32_t uiCaps2 = 0;
    kInput.U32(uiCaps1);
    if (!(uiCaps1 & CAPS_COMPLEX) && !(uiCaps1 & (CAPS_TEXTURE | CAPS_MIPMAP))) {
        NiEngineLog("DDS image: caps 0x%X describe no texture", uiCaps1);
        return false;
    }
    kInput.U32(uiCaps2);
    if (uiCaps2 & CAPS2_VOLUME) {
        NiEngineLog("DDS image: volume textures are not read");
        return false;
    }
    if ((uiCaps2 & CAPS2_CUBEMAP) && (uiCaps2 & CAPS2_ALL_FACES) != CAPS2_ALL_FACES) {
        NiEngineLog("DDS image: a cube map without all six faces");
        return false;
    }
    m_uiFaces = (uiCaps2 & CAPS2_CUBEMAP) ? 6 : 1;
    kInput.Skip(12);
    if (kInput.IsShort()) {
        NiEngineLog("DDS image: the header ends early");
        return false;
    }

    bMipmap = (uiCaps1 & CAPS_COMPLEX) && (uiCaps1 & CAPS_MIPMAP) && uiMipCount != 1;
    m_uiLevels = bMipmap ? uiMipCount : 1;
    // A chain longer than the image allows is not an image.
    std::uint32_t uiFullChain = NiPixelData::GetFullChainLevels(m_uiWidth, m_uiHeight);
    if (m_uiWidth == 0 || m_uiHeight == 0 || m_uiLevels > uiFullChain) {
        NiEngineLog("DDS image: %u levels for %u by %u pixels", m_uiLevels, m_uiWidth, m_uiHeight);
        return false;
    }
    uiWidth = m_uiWidth;
    uiHeight = m_uiHeight;
    uiFaces = m_uiFaces;
    kFormat = m_kOutputFormat;
    return true;
}

bool NiDdsImageReader::ReadExpandedLevel(NiImageInput& kInput, NiPixelData& kImage, std::uint32_t uiLevel,
                                         std::uint32_t uiFace) {
    std::uint8_t* pucDest = kImage.GetPixels(uiLevel, uiFace);
    std::uint64_t uiPixels = std::uint64_t{kImage.GetWidth(uiLevel)} * kImage.GetHeight(uiLevel);
    std::uint32_t uiFileBits = m_kFileFormat.GetBitsPerPixel();
    std::uint32_t uiOut = kImage.GetBytesPerPixel();
    if (uiFileBits == 24) {
        if (!kInput.Bytes(pucDest, uiPixels * 3)) {
            return false;
        }
        if (m_kFileFormat != NiPixelFormat::RGB24 &&
            m_kFileFormat.GetMask(NiPixelFormat::COMP_RED) == 0xFF0000) {
            for (std::uint64_t i = 0; i < uiPixels; ++i) {
                std::swap(pucDest[i * 3], pucDest[i * 3 + 2]);
            }
        }
        return true;
    }
    NiPixelChannelMasks kMasks;
    m_kFileFormat.GetChannelMasks(kMasks);
    bool bHasAlpha = kMasks.m_auiMask[NiPixelChannelMasks::ALPHA] != 0;
    std::uint32_t uiUnit = uiFileBits / 8;
    // Read in chunks of at most 512 bytes (whole pixels).
    std::uint64_t uiDone = 0;
    while (uiDone < uiPixels) {
        std::uint32_t uiCount =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(uiPixels - uiDone, 512 / uiUnit));
        std::uint8_t aucRaw[512];
        if (!kInput.Values(aucRaw, uiCount, uiUnit)) {
            return false;
        }
        for (std::uint32_t i = 0; i < uiCount; ++i) {
            std::uint32_t uiPixel = uiUnit == 2 ? std::uint32_t(aucRaw[i * 2] | (aucRaw[i * 2 + 1] << 8))
                                                : std::uint32_t(aucRaw[i * 4]) |
                                                      (std::uint32_t(aucRaw[i * 4 + 1]) << 8) |
                                                      (std::uint32_t(aucRaw[i * 4 + 2]) << 16) |
                                                      (std::uint32_t(aucRaw[i * 4 + 3]) << 24);
            std::uint8_t* puc = pucDest + (uiDone + i) * uiOut;
            for (std::uint32_t c = 0; c < uiOut; ++c) {
                std::uint32_t uiMask = kMasks.m_auiMask[c];
                std::uint32_t uiShift = kMasks.m_aucShift[c];
                std::uint32_t uiValue = uiShift < 32 ? (uiPixel & uiMask) >> uiShift : 0;
                puc[c] = ni_dds_reader::Expand(uiValue, kMasks.m_aucBits[c]);
            }
            if (uiOut == 4 && !bHasAlpha) {
                puc[3] = 255;
            }
        }
        uiDone += uiCount;
    }
    return true;
}

NiPixelData* NiDdsImageReader::ReadImage(NiBinaryStream& kStream, NiPixelData* pkOptDest) {
    NiLockScope<NiTrackedCriticalSection> kLock(m_kReadCriticalSection);
    std::uint32_t uiWidth = 0;
    std::uint32_t uiHeight = 0;
    NiPixelFormat kFormat;
    bool bMipmap = false;
    std::uint32_t uiFaces = 1;
    if (!ReadHeaderForImage(kStream, "DDS", uiWidth, uiHeight, kFormat, bMipmap, uiFaces)) {
        return nullptr;
    }
    NiImageInput kInput(kStream);
    // The file must hold every level of every face before the image is made.
    std::uint64_t uiFileFace = 0;
    std::uint64_t uiFileTotal = 0;
    std::uint64_t uiFaceSize = 0;
    std::uint64_t uiTotal = 0;
    if (!NiPixelData::ComputeSizes(uiWidth, uiHeight, m_kFileFormat, m_uiLevels, m_uiFaces, uiFileFace,
                                   uiFileTotal) ||
        !NiPixelData::ComputeSizes(uiWidth, uiHeight, m_kOutputFormat, m_uiLevels, m_uiFaces, uiFaceSize,
                                   uiTotal) ||
        uiFileTotal > kInput.GetRemaining()) {
        NiEngineLog("DDS image: %u by %u pixels in %u levels do not fit the file", uiWidth, uiHeight,
                    m_uiLevels);
        return nullptr;
    }
    NiNewPixelData kNew;
    NiPixelData* pkImage =
        kNew.ReuseOrCreate(pkOptDest, uiWidth, uiHeight, m_kOutputFormat, m_uiLevels, m_uiFaces, true);
    bool bSame = m_kFileFormat == m_kOutputFormat;
    for (std::uint32_t f = 0; f < m_uiFaces; ++f) {
        for (std::uint32_t l = 0; l < pkImage->GetLevelCount(); ++l) {
            bool bRead = bSame ? kInput.Bytes(pkImage->GetPixels(l, f), pkImage->GetSizeInBytes(l))
                               : ReadExpandedLevel(kInput, *pkImage, l, f);
            if (!bRead) {
                NiEngineLog("DDS image: level %u of face %u ends early", l, f);
                return nullptr;
            }
        }
    }
    pkImage->MarkAsChanged();
    kNew.Release();
    return pkImage;
}
