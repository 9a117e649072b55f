// Conversion between pixel formats: one routine per pair of layouts, chosen
// by ConvertInto and run over every level of every face. Routines treat a
// whole level (width x height pixels, no row padding); the image's level
// rule guarantees the sizes they rely on.
#include "engine/main/image/full_pixel_data_converter.h"

#include "engine/system/engine_log.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace ni_pixel_conversion {

using Masks = NiPixelChannelMasks;
using Entry = NiPalette::PaletteEntry;

struct Level {
    std::uint32_t m_uiWidth;
    std::uint32_t m_uiHeight;
    std::uint8_t* m_pucDest;
    std::uint32_t m_uiDestSize;
    const std::uint8_t* m_pucSource;
    std::uint32_t m_uiSourceSize;
    const NiPalette* m_pkPalette;
    const Masks* m_pkDestMasks;
    const Masks* m_pkSourceMasks;
    std::uint32_t m_uiDestBytes;  // bytes per destination pixel
    std::uint32_t m_uiSourceBytes;

    std::uint64_t Pixels() const { return std::uint64_t{m_uiWidth} * m_uiHeight; }
};

using Routine = void (*)(const Level& kLevel);

// ---- packing and unpacking of 8-bit channel values

// Shifts of a 32-bit value by a channel width from a file: 32 places or more
// leave nothing.
std::uint32_t ShiftLeft(std::uint32_t uiValue, std::uint32_t uiPlaces) {
    return uiPlaces >= 32 ? 0 : uiValue << uiPlaces;
}
std::uint32_t ShiftRight(std::uint32_t uiValue, std::uint32_t uiPlaces) {
    return uiPlaces >= 32 ? 0 : uiValue >> uiPlaces;
}

std::uint32_t Pack(std::uint32_t uiValue, std::uint32_t c, const Masks& kMasks) {
    std::uint32_t uiShift = kMasks.m_aucShift[c];
    if (uiShift >= 32) {
        return 0;
    }
    std::uint32_t uiBits = kMasks.m_aucBits[c];
    std::uint32_t uiScaled =
        uiBits > 8 ? ShiftLeft(uiValue, uiBits - 8) : ShiftRight(uiValue, kMasks.m_aucLoss[c]);
    return (uiScaled << uiShift) & kMasks.m_auiMask[c];
}

std::uint32_t PackRGBA(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a,
                       const Masks& kMasks) {
    return Pack(r, Masks::RED, kMasks) | Pack(g, Masks::GREEN, kMasks) | Pack(b, Masks::BLUE, kMasks) |
           Pack(a, Masks::ALPHA, kMasks);
}

std::uint32_t Unpack(std::uint32_t uiPixel, std::uint32_t c, const Masks& kMasks) {
    std::uint32_t uiShift = kMasks.m_aucShift[c];
    if (uiShift >= 32) {
        return 0;
    }
    std::uint32_t uiValue = (uiPixel & kMasks.m_auiMask[c]) >> uiShift;
    std::uint32_t uiBits = kMasks.m_aucBits[c];
    if (uiBits > 8) {
        return ShiftRight(uiValue, uiBits - 8) & 255;
    }
    return ShiftLeft(uiValue & 255, kMasks.m_aucLoss[c]) & 255;
}

std::uint32_t ReadPixel(const std::uint8_t* puc, std::uint32_t uiBytes) {
    std::uint32_t ui = 0;
    for (std::uint32_t i = 0; i < uiBytes; ++i) {
        ui |= std::uint32_t{puc[i]} << (8 * i);
    }
    return ui;
}

void WritePixel(std::uint8_t* puc, std::uint32_t uiPixel, std::uint32_t uiBytes) {
    for (std::uint32_t i = 0; i < uiBytes; ++i) {
        puc[i] = static_cast<std::uint8_t>(uiPixel >> (8 * i));
    }
}

// A 24-bit layout by its red mask: red first (0xFF) or blue first.
bool RedFirst(const Masks& kMasks) { return kMasks.m_auiMask[Masks::RED] == 0xFF; }

void Write24(std::uint8_t* puc, std::uint8_t r, std::uint8_t g, std::uint8_t b, bool bRedFirst) {
    puc[0] = bRedFirst ? r : b;
    puc[1] = g;
    puc[2] = bRedFirst ? b : r;
}

bool Is24BitByteLayout(const Masks& kMasks) {
    return kMasks.m_auiMask[Masks::GREEN] == 0xFF00 &&
           (kMasks.m_auiMask[Masks::RED] == 0xFF || kMasks.m_auiMask[Masks::RED] == 0xFF0000);
}

// The palette's entries, padded with zeros to uiCount.
std::vector<Entry> PaletteTable(const NiPalette* pkPalette, std::uint32_t uiCount) {
    std::vector<Entry> kTable(uiCount);
    if (pkPalette) {
        std::uint32_t uiHave = std::min(uiCount, pkPalette->GetNumEntries());
        std::copy(pkPalette->GetEntries(), pkPalette->GetEntries() + uiHave, kTable.begin());
    }
    return kTable;
}

// Index i of a level of two 4-bit indices per byte, high nibble first; a
// pixel past the level's bytes reads 0.
std::uint32_t Index4(const Level& k, std::uint64_t i) {
    std::uint64_t uiByte = i / 2;
    if (uiByte >= k.m_uiSourceSize) {
        return 0;
    }
    return (i & 1) ? (k.m_pucSource[uiByte] & 0x0F) : (k.m_pucSource[uiByte] >> 4);
}

// ---- routines

template <bool bAlpha>
void Pal4To24(const Level& k) {
    std::vector<Entry> kTable = PaletteTable(k.m_pkPalette, 16);
    bool bRedFirst = RedFirst(*k.m_pkDestMasks);
    for (std::uint64_t i = 0; i < k.Pixels(); ++i) {
        const Entry& e = kTable[Index4(k, i)];
        Write24(k.m_pucDest + i * 3, e.m_ucRed, e.m_ucGreen, e.m_ucBlue, bRedFirst);
    }
}

template <bool bAlpha>
void Pal4To32(const Level& k) {
    std::vector<Entry> kTable = PaletteTable(k.m_pkPalette, 16);
    std::uint32_t auiPacked[16];
    for (std::uint32_t i = 0; i < 16; ++i) {
        auiPacked[i] = PackRGBA(kTable[i].m_ucRed, kTable[i].m_ucGreen, kTable[i].m_ucBlue,
                                bAlpha ? kTable[i].m_ucAlpha : 255, *k.m_pkDestMasks);
    }
    for (std::uint64_t i = 0; i < k.Pixels(); ++i) {
        WritePixel(k.m_pucDest + i * 4, auiPacked[Index4(k, i)], 4);
    }
}

template <bool bAlpha>
void Pal8ToPacked(const Level& k) {
    std::vector<Entry> kTable = PaletteTable(k.m_pkPalette, 256);
    std::uint32_t auiPacked[256];
    for (std::uint32_t i = 0; i < 256; ++i) {
        auiPacked[i] = PackRGBA(kTable[i].m_ucRed, kTable[i].m_ucGreen, kTable[i].m_ucBlue,
                                bAlpha ? kTable[i].m_ucAlpha : 255, *k.m_pkDestMasks);
    }
    for (std::uint64_t i = 0; i < k.Pixels(); ++i) {
        WritePixel(k.m_pucDest + i * k.m_uiDestBytes, auiPacked[k.m_pucSource[i]], k.m_uiDestBytes);
    }
}

void Pal8To24(const Level& k) {
    std::vector<Entry> kTable = PaletteTable(k.m_pkPalette, 256);
    bool bRedFirst = RedFirst(*k.m_pkDestMasks);
    for (std::uint64_t i = 0; i < k.Pixels(); ++i) {
        const Entry& e = kTable[k.m_pucSource[i]];
        Write24(k.m_pucDest + i * 3, e.m_ucRed, e.m_ucGreen, e.m_ucBlue, bRedFirst);
    }
}

void Rgb24ToPacked(const Level& k) {
    for (std::uint64_t i = 0; i < k.Pixels(); ++i) {
        const std::uint8_t* puc = k.m_pucSource + i * 3;
        WritePixel(k.m_pucDest + i * k.m_uiDestBytes, PackRGBA(puc[0], puc[1], puc[2], 255, *k.m_pkDestMasks),
                   k.m_uiDestBytes);
    }
}

// 24-bit to 24-bit by byte order: both red-first, or one of each.
void Copy24(const Level& k) {
    bool bSwap = RedFirst(*k.m_pkDestMasks) != RedFirst(*k.m_pkSourceMasks);
    for (std::uint64_t i = 0; i < k.Pixels(); ++i) {
        const std::uint8_t* puc = k.m_pucSource + i * 3;
        std::uint8_t* pucOut = k.m_pucDest + i * 3;
        pucOut[0] = bSwap ? puc[2] : puc[0];
        pucOut[1] = puc[1];
        pucOut[2] = bSwap ? puc[0] : puc[2];
    }
}

void Rgba32To16(const Level& k) {
    for (std::uint64_t i = 0; i < k.Pixels(); ++i) {
        const std::uint8_t* puc = k.m_pucSource + i * 4;
        WritePixel(k.m_pucDest + i * 2, PackRGBA(puc[0], puc[1], puc[2], puc[3], *k.m_pkDestMasks), 2);
    }
}

void Rgba32To24(const Level& k) {
    bool bRedFirst = RedFirst(*k.m_pkDestMasks);
    for (std::uint64_t i = 0; i < k.Pixels(); ++i) {
        const std::uint8_t* puc = k.m_pucSource + i * 4;
        Write24(k.m_pucDest + i * 3, puc[0], puc[1], puc[2], bRedFirst);
    }
}

// Every channel unpacked by the source masks and packed by the destination
// masks (16- or 32-bit pixels on both sides).
void GeneralPacked(const Level& k) {
    const Masks& kIn = *k.m_pkSourceMasks;
    for (std::uint64_t i = 0; i < k.Pixels(); ++i) {
        std::uint32_t uiPixel = ReadPixel(k.m_pucSource + i * k.m_uiSourceBytes, k.m_uiSourceBytes);
        WritePixel(
            k.m_pucDest + i * k.m_uiDestBytes,
            PackRGBA(Unpack(uiPixel, Masks::RED, kIn), Unpack(uiPixel, Masks::GREEN, kIn),
                     Unpack(uiPixel, Masks::BLUE, kIn), Unpack(uiPixel, Masks::ALPHA, kIn), *k.m_pkDestMasks),
            k.m_uiDestBytes);
    }
}

void Bump16ToPacked(const Level& k) {
    for (std::uint64_t i = 0; i < k.Pixels(); ++i) {
        const std::uint8_t* puc = k.m_pucSource + i * 2;
        WritePixel(k.m_pucDest + i * k.m_uiDestBytes, PackRGBA(puc[0], puc[1], 0, 255, *k.m_pkDestMasks),
                   k.m_uiDestBytes);
    }
}

void BumpLuma32ToPacked(const Level& k) {
    for (std::uint64_t i = 0; i < k.Pixels(); ++i) {
        const std::uint8_t* puc = k.m_pucSource + i * 4;
        WritePixel(k.m_pucDest + i * k.m_uiDestBytes, PackRGBA(puc[0], puc[1], 0, puc[3], *k.m_pkDestMasks),
                   k.m_uiDestBytes);
    }
}

// Any 16- or 32-bit colour layout to RGBA32 (alpha 255 without an alpha
// channel) or to RGB24.
void PackedToRgba32(const Level& k) {
    const Masks& kIn = *k.m_pkSourceMasks;
    bool bAlpha = kIn.m_auiMask[Masks::ALPHA] != 0;
    for (std::uint64_t i = 0; i < k.Pixels(); ++i) {
        std::uint32_t uiPixel = ReadPixel(k.m_pucSource + i * k.m_uiSourceBytes, k.m_uiSourceBytes);
        std::uint8_t* pucOut = k.m_pucDest + i * 4;
        pucOut[0] = static_cast<std::uint8_t>(Unpack(uiPixel, Masks::RED, kIn));
        pucOut[1] = static_cast<std::uint8_t>(Unpack(uiPixel, Masks::GREEN, kIn));
        pucOut[2] = static_cast<std::uint8_t>(Unpack(uiPixel, Masks::BLUE, kIn));
        pucOut[3] = bAlpha ? static_cast<std::uint8_t>(Unpack(uiPixel, Masks::ALPHA, kIn)) : 255;
    }
}

void PackedToRgb24(const Level& k) {
    const Masks& kIn = *k.m_pkSourceMasks;
    for (std::uint64_t i = 0; i < k.Pixels(); ++i) {
        std::uint32_t uiPixel = ReadPixel(k.m_pucSource + i * k.m_uiSourceBytes, k.m_uiSourceBytes);
        std::uint8_t* pucOut = k.m_pucDest + i * 3;
        pucOut[0] = static_cast<std::uint8_t>(Unpack(uiPixel, Masks::RED, kIn));
        pucOut[1] = static_cast<std::uint8_t>(Unpack(uiPixel, Masks::GREEN, kIn));
        pucOut[2] = static_cast<std::uint8_t>(Unpack(uiPixel, Masks::BLUE, kIn));
    }
}

void Bytes24ToRgba32(const Level& k) {
    bool bRedFirst = RedFirst(*k.m_pkSourceMasks);
    for (std::uint64_t i = 0; i < k.Pixels(); ++i) {
        const std::uint8_t* puc = k.m_pucSource + i * 3;
        std::uint8_t* pucOut = k.m_pucDest + i * 4;
        pucOut[0] = bRedFirst ? puc[0] : puc[2];
        pucOut[1] = puc[1];
        pucOut[2] = bRedFirst ? puc[2] : puc[0];
        pucOut[3] = 255;
    }
}

bool IsOneOf32(const NiPixelFormat& kFormat) {
    return kFormat == NiPixelFormat::BGRA32 || kFormat == NiPixelFormat::ARGB32 ||
           kFormat == NiPixelFormat::RGBA32;
}

bool IsColorCode(const NiPixelFormat& kFormat) {
    return kFormat.GetFormat() == NiPixelFormat::FORMAT_RGB ||
           kFormat.GetFormat() == NiPixelFormat::FORMAT_RGBA;
}

bool IsBumpCode(const NiPixelFormat& kFormat) {
    return kFormat.GetFormat() == NiPixelFormat::FORMAT_BUMP ||
           kFormat.GetFormat() == NiPixelFormat::FORMAT_BUMPLUMA;
}

bool Is16To32(const NiPixelFormat& kFormat) {
    std::uint32_t uiBits = kFormat.GetBitsPerPixel();
    return uiBits == 16 || uiBits == 24 || uiBits == 32;
}

// The 16-bit 5-5-5-1 layouts that swap red and blue into each other.
bool Is5551Partner(const NiPixelFormat& kDest) {
    if (kDest.GetBitsPerPixel() != 16 || kDest.GetMask(NiPixelFormat::COMP_ALPHA) != 0x8000 ||
        kDest.GetMask(NiPixelFormat::COMP_GREEN) != 0x03E0) {
        return false;
    }
    std::uint32_t uiRed = kDest.GetMask(NiPixelFormat::COMP_RED);
    std::uint32_t uiBlue = kDest.GetMask(NiPixelFormat::COMP_BLUE);
    return (uiRed == 0x001F && uiBlue == 0x7C00) || (uiRed == 0x7C00 && uiBlue == 0x001F);
}

// Copies the palette into the target: a new copy when it has none, else its
// contents.
void CopyPalette(NiPixelData& kTarget, const NiPalette* pkSource) {
    if (!pkSource) {
        return;
    }
    if (NiPalette* pkTarget = kTarget.GetPalette()) {
        *pkTarget = *pkSource;
    } else {
        kTarget.SetPalette(new NiPalette(*pkSource));
    }
}

}  // namespace ni_pixel_conversion

// ---------------------------------------------------------------- CanConvert

bool NiFullPixelDataConverter::CanConvert(const NiPixelFormat& kSource, const NiPixelFormat& kDest) {
    using namespace ni_pixel_conversion;
    if (kSource == kDest) {
        return true;
    }
    if (kDest.IsCompressed()) {
        return false;
    }
    if (kSource.GetLittleEndian() != kDest.GetLittleEndian()) {
        // Convert swaps first, then converts: both steps must be possible.
        if (!NiPixelFormat::CanSwapByteOrder(kSource, kDest)) {
            return false;
        }
        NiPixelFormat kSwapped = kSource;
        kSwapped.SetLittleEndian(kDest.GetLittleEndian());
        return CanConvert(kSwapped, kDest);
    }
    if (kDest.GetBitsPerPixel() == 24) {
        NiPixelChannelMasks kMasks;
        kDest.GetChannelMasks(kMasks);
        if (!Is24BitByteLayout(kMasks)) {
            return false;
        }
    }
    std::uint32_t uiDestBits = kDest.GetBitsPerPixel();
    if (kSource == NiPixelFormat::PAL4 || kSource == NiPixelFormat::PALA4) {
        if (IsColorCode(kDest)) {
            return uiDestBits == 24 || uiDestBits == 32;
        }
        return kDest == NiPixelFormat::PAL4 || kDest == NiPixelFormat::PALA4;
    }
    if (kSource == NiPixelFormat::PAL8 || kSource == NiPixelFormat::PALA8) {
        if (IsColorCode(kDest)) {
            return Is16To32(kDest);
        }
        return kDest == NiPixelFormat::PAL8 || kDest == NiPixelFormat::PALA8;
    }
    if (kSource == NiPixelFormat::RGB24 || kSource == NiPixelFormat::RGBA32 || kSource.IsCompressed()) {
        return (IsColorCode(kDest) || IsBumpCode(kDest)) && Is16To32(kDest);
    }
    if (kSource == NiPixelFormat::BUMP16 || kSource == NiPixelFormat::BUMPLUMA32) {
        return IsBumpCode(kDest) && Is16To32(kDest);
    }
    if (kSource == NiPixelFormat::RGBA5551 || kSource == NiPixelFormat::BGRA5551) {
        return Is5551Partner(kDest);
    }
    return IsOneOf32(kSource) && IsOneOf32(kDest);
}

// --------------------------------------------------------------- ConvertInto

bool NiFullPixelDataConverter::ConvertInto(NiPixelData& kTarget, const NiPixelData& kSource,
                                           std::uint32_t uiLevel) {
    using namespace ni_pixel_conversion;
    if (kTarget.GetLevelCount() == 0 || kSource.GetLevelCount() == 0 ||
        kTarget.GetWidth(0) != kSource.GetWidth(0) || kTarget.GetHeight(0) != kSource.GetHeight(0) ||
        kTarget.GetFaceCount() != kSource.GetFaceCount()) {
        return false;
    }
    std::uint32_t uiFirst = 0;
    std::uint32_t uiEnd = 0;
    if (uiLevel == ALL_LEVELS) {
        if (kSource.GetLevelCount() < kTarget.GetLevelCount()) {
            return false;
        }
        uiEnd = kTarget.GetLevelCount();
    } else {
        if (uiLevel >= kTarget.GetLevelCount() || uiLevel >= kSource.GetLevelCount()) {
            return false;
        }
        uiFirst = uiLevel;
        uiEnd = uiLevel + 1;
    }
    const NiPixelFormat& kIn = kSource.GetFormat();
    const NiPixelFormat& kOut = kTarget.GetFormat();
    auto fnCopyLevels = [&]() {
        for (std::uint32_t f = 0; f < kTarget.GetFaceCount(); ++f) {
            for (std::uint32_t l = uiFirst; l < uiEnd; ++l) {
                std::memcpy(kTarget.GetPixels(l, f), kSource.GetPixels(l, f),
                            std::min(kTarget.GetSizeInBytes(l), kSource.GetSizeInBytes(l)));
            }
        }
        kTarget.MarkAsChanged();
    };
    if (kIn == kOut) {
        fnCopyLevels();
        CopyPalette(kTarget, kSource.GetPalette());
        return true;
    }

    NiPixelChannelMasks kInMasks;
    NiPixelChannelMasks kOutMasks;
    kIn.GetChannelMasks(kInMasks);
    kOut.GetChannelMasks(kOutMasks);
    if (kOut.IsCompressed()) {
        return false;
    }
    std::uint32_t uiOutBits = kOut.GetBitsPerPixel();
    std::uint32_t uiInBits = kIn.GetBitsPerPixel();
    if (uiOutBits == 24 && !Is24BitByteLayout(kOutMasks)) {
        return false;
    }

    Routine pfnRoutine = nullptr;
    bool bNeedsPalette = kIn.IsPalettized();
    if (bNeedsPalette && !kSource.GetPalette()) {
        NiEngineLog("pixel conversion: palettized pixels without a palette");
        return false;
    }
    const NiPalette* pkPalette = kSource.GetPalette();
    // Index copies between the alpha and opaque palettized forms.
    auto fnIndexCopy = [&](bool bToAlpha, std::uint32_t uiEntries) {
        fnCopyLevels();
        if (bToAlpha) {
            CopyPalette(kTarget, pkPalette);
            NiPalette* pkNew = kTarget.GetPalette();
            if (pkNew->GetNumEntries() > 0) {
                pkNew->GetEntries()[0].m_ucAlpha = 255;
            }
        } else {
            std::vector<Entry> kEntries = PaletteTable(pkPalette, uiEntries);
            kTarget.SetPalette(new NiPalette(false, uiEntries, kEntries.data()));
        }
        return true;
    };

    if (kIn == NiPixelFormat::PAL4 || kIn == NiPixelFormat::PALA4) {
        bool bAlpha = kIn == NiPixelFormat::PALA4;
        if (IsColorCode(kOut) && uiOutBits == 24) {
            pfnRoutine = bAlpha ? &Pal4To24<true> : &Pal4To24<false>;
        } else if (IsColorCode(kOut) && uiOutBits == 32) {
            pfnRoutine = bAlpha ? &Pal4To32<true> : &Pal4To32<false>;
        } else if (!bAlpha && kOut == NiPixelFormat::PALA4) {
            return fnIndexCopy(true, 16);
        } else if (bAlpha && kOut == NiPixelFormat::PAL4) {
            return fnIndexCopy(false, 16);
        } else {
            return false;
        }
    } else if (kIn == NiPixelFormat::PAL8 || kIn == NiPixelFormat::PALA8) {
        bool bAlpha = kIn == NiPixelFormat::PALA8;
        if (IsColorCode(kOut) && (uiOutBits == 16 || uiOutBits == 32)) {
            pfnRoutine = bAlpha ? &Pal8ToPacked<true> : &Pal8ToPacked<false>;
        } else if (IsColorCode(kOut) && uiOutBits == 24) {
            pfnRoutine = &Pal8To24;
        } else if (!bAlpha && kOut == NiPixelFormat::PALA8) {
            return fnIndexCopy(true, 256);
        } else if (bAlpha && kOut == NiPixelFormat::PAL8) {
            return fnIndexCopy(false, 256);
        } else {
            return false;
        }
    } else if (kIn == NiPixelFormat::RGB24) {
        if (!IsColorCode(kOut) || !Is16To32(kOut)) {
            return false;
        }
        pfnRoutine = uiOutBits == 24 ? &Copy24 : &Rgb24ToPacked;
    } else if (IsOneOf32(kOut) && IsOneOf32(kIn)) {
        pfnRoutine = &GeneralPacked;
    } else if (kIn == NiPixelFormat::RGBA32 && IsColorCode(kOut) && Is16To32(kOut)) {
        pfnRoutine = uiOutBits == 16 ? &Rgba32To16 : uiOutBits == 24 ? &Rgba32To24 : &GeneralPacked;
    } else if (kIn == NiPixelFormat::BUMP16 || kIn == NiPixelFormat::BUMPLUMA32) {
        if (!IsBumpCode(kOut) || (uiOutBits != 16 && uiOutBits != 32)) {
            return false;
        }
        pfnRoutine = kIn == NiPixelFormat::BUMP16 ? &Bump16ToPacked : &BumpLuma32ToPacked;
    } else if ((kIn == NiPixelFormat::RGBA5551 && kOut == NiPixelFormat::BGRA5551) ||
               (kIn == NiPixelFormat::BGRA5551 && kOut == NiPixelFormat::RGBA5551)) {
        pfnRoutine = &GeneralPacked;
    } else if (IsColorCode(kIn) && (kOut == NiPixelFormat::RGBA32 || kOut == NiPixelFormat::RGB24)) {
        bool bToRgba = kOut == NiPixelFormat::RGBA32;
        if (uiInBits == 16 || uiInBits == 32) {
            pfnRoutine = bToRgba ? &PackedToRgba32 : &PackedToRgb24;
        } else if (uiInBits == 24 && Is24BitByteLayout(kInMasks)) {
            pfnRoutine = bToRgba ? &Bytes24ToRgba32 : &Copy24;
        } else {
            // Other 24-bit layouts and sizes have no routine.
            return false;
        }
    } else {
        return false;
    }

    Level kLevel{};
    kLevel.m_pkPalette = pkPalette;
    kLevel.m_pkDestMasks = &kOutMasks;
    kLevel.m_pkSourceMasks = &kInMasks;
    kLevel.m_uiDestBytes = uiOutBits / 8;
    kLevel.m_uiSourceBytes = uiInBits / 8;
    for (std::uint32_t f = 0; f < kTarget.GetFaceCount(); ++f) {
        for (std::uint32_t l = uiFirst; l < uiEnd; ++l) {
            kLevel.m_uiWidth = kTarget.GetWidth(l);
            kLevel.m_uiHeight = kTarget.GetHeight(l);
            kLevel.m_pucDest = kTarget.GetPixels(l, f);
            kLevel.m_uiDestSize = kTarget.GetSizeInBytes(l);
            kLevel.m_pucSource = kSource.GetPixels(l, f);
            kLevel.m_uiSourceSize = kSource.GetSizeInBytes(l);
            pfnRoutine(kLevel);
        }
    }
    kTarget.MarkAsChanged();
    return true;
}
