#include "engine/main/image/pixel_format.h"

#include "engine/main/stream.h"

#include <algorithm>
#include <bit>
#include <utility>

bool NiPixelFormat::operator==(const NiPixelFormat& kOther) const {
    if (m_ucFlags != kOther.m_ucFlags || m_eFormat != kOther.m_eFormat || m_eTiling != kOther.m_eTiling ||
        m_ucBitsPerPixel != kOther.m_ucBitsPerPixel) {
        return false;
    }
    if (m_uiRendererHint != kOther.m_uiRendererHint && m_uiRendererHint != NO_RENDERER_HINT &&
        kOther.m_uiRendererHint != NO_RENDERER_HINT) {
        return false;
    }
    for (std::uint32_t i = 0; i < NUM_COMPONENTS; ++i) {
        if (!(m_akComponents[i] == kOther.m_akComponents[i])) {
            return false;
        }
    }
    return true;
}

void NiPixelFormat::SetLittleEndian(bool bLittle) {
    if (bLittle) {
        m_ucFlags |= FLAG_LITTLE_ENDIAN;
    } else {
        m_ucFlags &= static_cast<std::uint8_t>(~FLAG_LITTLE_ENDIAN);
    }
}

std::uint32_t NiPixelFormat::GetMask(std::uint32_t eComponent) const {
    std::uint32_t uiOffset = 0;
    for (const Channel& kFields : m_akComponents) {
        if (kFields.m_eComponent != eComponent) {
            uiOffset += kFields.m_ucBits;
            continue;
        }
        std::uint32_t uiBits = kFields.m_ucBits;
        if (uiBits == 0 || uiOffset >= 64) {
            return 0;
        }
        std::uint64_t uiMask = uiBits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << uiBits) - 1;
        uiMask <<= uiOffset;
        std::uint32_t uiLow = static_cast<std::uint32_t>(uiMask);
        if (!GetLittleEndian()) {
            uiLow = __builtin_bswap32(uiLow);
            if (m_ucBitsPerPixel < 32) {
                uiLow >>= 32 - m_ucBitsPerPixel;
            }
        }
        return uiLow;
    }
    return 0;
}

std::uint32_t NiPixelFormat::GetBits(std::uint32_t eComponent) const {
    for (const Channel& kFields : m_akComponents) {
        if (kFields.m_eComponent == eComponent) {
            return kFields.m_ucBits;
        }
    }
    return 0;
}

std::uint32_t NiPixelFormat::GetNumComponents() const {
    for (std::uint32_t i = 0; i < NUM_COMPONENTS; ++i) {
        if (m_akComponents[i].m_eComponent == COMP_EMPTY) {
            return i;
        }
    }
    return NUM_COMPONENTS;
}

bool NiPixelFormat::GetComponent(std::uint32_t i, std::uint32_t& eComponent, std::uint32_t& eRepresentation,
                                 std::uint8_t& ucBits, bool& bSigned) const {
    const Channel& kFields = m_akComponents[i & 3];
    eComponent = kFields.m_eComponent;
    eRepresentation = kFields.m_eRepresentation;
    ucBits = kFields.m_ucBits;
    bSigned = kFields.m_bSigned != 0;
    return kFields.m_eComponent != COMP_EMPTY;
}

void NiPixelFormat::GetChannelMasks(NiPixelChannelMasks& kMasks) const {
    static constexpr std::uint32_t aeChannels[4] = {COMP_RED, COMP_GREEN, COMP_BLUE, COMP_ALPHA};
    for (std::uint32_t c = 0; c < 4; ++c) {
        kMasks.m_auiMask[c] = GetMask(aeChannels[c]);
        kMasks.m_aucShift[c] = 0;
        kMasks.m_aucLoss[c] = 8;
        kMasks.m_aucBits[c] = 0;
        std::uint32_t uiBefore = 0;
        for (const Channel& kFields : m_akComponents) {
            if (kFields.m_eComponent != aeChannels[c]) {
                uiBefore += kFields.m_ucBits;
                continue;
            }
            std::int32_t iShift = static_cast<std::int32_t>(uiBefore);
            if (!GetLittleEndian()) {
                iShift = static_cast<std::int32_t>(m_ucBitsPerPixel) - kFields.m_ucBits -
                         static_cast<std::int32_t>(uiBefore);
            }
            kMasks.m_aucShift[c] = static_cast<std::uint8_t>(std::clamp(iShift, 0, 255));
            kMasks.m_aucBits[c] = kFields.m_ucBits;
            kMasks.m_aucLoss[c] = kFields.m_ucBits >= 8 ? 0 : static_cast<std::uint8_t>(8 - kFields.m_ucBits);
            break;
        }
    }
}

bool NiPixelFormat::CanSwapByteOrder() const {
    if (m_ucBitsPerPixel == 16) {
        return true;
    }
    std::uint32_t uiWidth = 0;
    for (const Channel& kFields : m_akComponents) {
        if (kFields.m_eComponent == COMP_EMPTY) {
            break;
        }
        if (uiWidth == 0) {
            uiWidth = kFields.m_ucBits;
        } else if (kFields.m_ucBits != uiWidth) {
            return false;
        }
    }
    return uiWidth == 16 || uiWidth == 32 || uiWidth == 64;
}

bool NiPixelFormat::CanSwapByteOrder(const NiPixelFormat& kSource, const NiPixelFormat& kDest) {
    if (kSource.GetLittleEndian() == kDest.GetLittleEndian()) {
        return true;
    }
    return kSource.CanSwapByteOrder();
}

bool NiPixelFormat::CreateFromRGBAMasks(std::uint8_t ucBitsPerPixel, std::uint32_t uiRed,
                                        std::uint32_t uiGreen, std::uint32_t uiBlue, std::uint32_t uiAlpha,
                                        NiPixelFormat& kFormat) {
    struct Run {
        std::uint32_t m_eComponent;
        std::uint32_t m_uiShift;
        std::uint32_t m_uiBits;
    };
    Run akRuns[4];
    std::uint32_t uiRuns = 0;
    const std::uint32_t auiMasks[4] = {uiRed, uiGreen, uiBlue, uiAlpha};
    const std::uint32_t aeComponents[4] = {COMP_RED, COMP_GREEN, COMP_BLUE, COMP_ALPHA};
    std::uint32_t uiSeen = 0;
    for (std::uint32_t c = 0; c < 4; ++c) {
        std::uint32_t uiMask = auiMasks[c];
        if (uiMask == 0) {
            continue;
        }
        std::uint32_t uiShift = static_cast<std::uint32_t>(std::countr_zero(uiMask));
        std::uint32_t uiRun = uiMask >> uiShift;
        // One contiguous run of bits, inside the pixel, not shared.
        if ((uiRun & (uiRun + 1)) != 0 || (uiMask & uiSeen) != 0) {
            return false;
        }
        std::uint32_t uiBits = static_cast<std::uint32_t>(std::popcount(uiMask));
        if (uiShift + uiBits > ucBitsPerPixel) {
            return false;
        }
        uiSeen |= uiMask;
        akRuns[uiRuns++] = {aeComponents[c], uiShift, uiBits};
    }
    // Lowest bits first (at most four runs).
    for (std::uint32_t i = 1; i < uiRuns; ++i) {
        for (std::uint32_t j = i; j > 0 && akRuns[j].m_uiShift < akRuns[j - 1].m_uiShift; --j) {
            std::swap(akRuns[j], akRuns[j - 1]);
        }
    }

    NiPixelFormat kResult(ucBitsPerPixel, uiAlpha ? FORMAT_RGBA : FORMAT_RGB, true);
    std::uint32_t uiSlot = 0;
    std::uint32_t uiPos = 0;
    auto fnAdd = [&](const Channel& kFields) {
        if (uiSlot >= NUM_COMPONENTS) {
            return false;
        }
        kResult.m_akComponents[uiSlot++] = kFields;
        return true;
    };
    for (std::uint32_t i = 0; i < uiRuns; ++i) {
        if (akRuns[i].m_uiShift > uiPos &&
            !fnAdd({COMP_PADDING, REP_UNKNOWN, static_cast<std::uint8_t>(akRuns[i].m_uiShift - uiPos), 0})) {
            return false;
        }
        if (!fnAdd(
                {akRuns[i].m_eComponent, REP_NORM_INT, static_cast<std::uint8_t>(akRuns[i].m_uiBits), 0})) {
            return false;
        }
        uiPos = akRuns[i].m_uiShift + akRuns[i].m_uiBits;
    }
    // Unused bits above the channels become a padding channel when a slot is
    // free, so that common layouts equal the predefined formats.
    if (uiPos < ucBitsPerPixel && uiSlot < NUM_COMPONENTS) {
        fnAdd({COMP_PADDING, REP_UNKNOWN, static_cast<std::uint8_t>(ucBitsPerPixel - uiPos), 0});
    }
    kFormat = kResult;
    return true;
}

// ------------------------------------------------------------------ streaming

namespace ni_pixel_format_stream {

// The predefined layouts that records of old files are converted to, by
// format code, bits per pixel and the four colour masks (0 = any mask).
struct OldLayout {
    std::uint32_t m_eFormat;
    std::uint32_t m_uiBits;  // 0 = any
    bool m_bMatchMasks;
    std::uint32_t m_auiMasks[4];
    const NiPixelFormat* m_pkFormat;
};

const OldLayout g_akOldLayouts[] = {
    {NiPixelFormat::FORMAT_RGB, 16, true, {0xF800, 0x07E0, 0x001F, 0}, &NiPixelFormat::BGR565},
    {NiPixelFormat::FORMAT_RGB, 24, true, {0x0000FF, 0x00FF00, 0xFF0000, 0}, &NiPixelFormat::RGB24},
    {NiPixelFormat::FORMAT_RGB, 24, true, {0xFF0000, 0x00FF00, 0x0000FF, 0}, &NiPixelFormat::BGR24},
    {NiPixelFormat::FORMAT_RGBA, 16, true, {0x001F, 0x03E0, 0x7C00, 0x8000}, &NiPixelFormat::RGBA5551},
    {NiPixelFormat::FORMAT_RGBA, 16, true, {0x7C00, 0x03E0, 0x001F, 0x8000}, &NiPixelFormat::BGRA5551},
    {NiPixelFormat::FORMAT_RGBA, 16, true, {0x0F00, 0x00F0, 0x000F, 0xF000}, &NiPixelFormat::BGRA4444},
    {NiPixelFormat::FORMAT_RGBA,
     32,
     true,
     {0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000},
     &NiPixelFormat::BGRA32},
    {NiPixelFormat::FORMAT_RGBA, 32, false, {}, &NiPixelFormat::RGBA32},
    {NiPixelFormat::FORMAT_PAL, 8, false, {}, &NiPixelFormat::PAL8},
    {NiPixelFormat::FORMAT_PALALPHA, 8, false, {}, &NiPixelFormat::PALA8},
    {NiPixelFormat::FORMAT_DXT1, 0, false, {}, &NiPixelFormat::DXT1},
    {NiPixelFormat::FORMAT_DXT3, 0, false, {}, &NiPixelFormat::DXT3},
    {NiPixelFormat::FORMAT_DXT5, 0, false, {}, &NiPixelFormat::DXT5},
    {NiPixelFormat::FORMAT_BUMP, 0, false, {}, &NiPixelFormat::BUMP16},
    {NiPixelFormat::FORMAT_BUMPLUMA, 0, false, {}, &NiPixelFormat::BUMPLUMA32},
};

}  // namespace ni_pixel_format_stream

void NiPixelFormat::ConvertOldRecord(std::uint32_t eFormat, std::uint32_t uiBits,
                                     const std::uint32_t* puiMasks) {
    for (const auto& kLayout : ni_pixel_format_stream::g_akOldLayouts) {
        if (kLayout.m_eFormat != eFormat) {
            continue;
        }
        if (kLayout.m_uiBits != 0 && kLayout.m_uiBits != uiBits) {
            continue;
        }
        if (kLayout.m_bMatchMasks && !std::equal(kLayout.m_auiMasks, kLayout.m_auiMasks + 4, puiMasks)) {
            continue;
        }
        *this = *kLayout.m_pkFormat;
        return;
    }
    // Nothing matches: the record keeps its channels and says so.
    m_eFormat = FORMAT_UNKNOWN;
    m_ucBitsPerPixel = static_cast<std::uint8_t>(uiBits);
    m_ucFlags = FLAG_LITTLE_ENDIAN;
    m_eTiling = 0;
    m_uiRendererHint = NO_RENDERER_HINT;
    m_uiExtraData = 0;
    m_bExtraFlag = 0;
}

void NiPixelFormat::LoadBinary(NiStream& kStream) {
    if (kStream.GetFileVersion() < NiStream::GetVersion(10, 3, 0, 3)) {
        std::uint32_t eFormat = 0;
        std::uint32_t auiMasks[4] = {};
        std::uint32_t uiBits = 0;
        std::uint32_t auiSkipped[3] = {};
        NiStreamLoadBinary(kStream, eFormat);
        NiStreamLoadBinary(kStream, auiMasks, 4);
        NiStreamLoadBinary(kStream, uiBits);
        NiStreamLoadBinary(kStream, auiSkipped, 3);
        ConvertOldRecord(eFormat, uiBits & 0xFF, auiMasks);
        return;
    }
    NiStreamLoadBinary(kStream, m_eFormat);
    NiStreamLoadBinary(kStream, m_ucBitsPerPixel);
    NiStreamLoadBinary(kStream, m_uiRendererHint);
    NiStreamLoadBinary(kStream, m_uiExtraData);
    NiStreamLoadBinary(kStream, m_ucFlags);
    NiStreamLoadBinary(kStream, m_eTiling);
    bool bSignedByte = kStream.GetFileVersion() >= NiStream::GetVersion(20, 3, 0, 4);
    m_bExtraFlag = 0;
    if (bSignedByte) {
        std::uint8_t ucExtra = 0;
        NiStreamLoadBinary(kStream, ucExtra);
        m_bExtraFlag = ucExtra != 0;
    }
    for (Channel& kFields : m_akComponents) {
        std::uint8_t ucSigned = 0;
        NiStreamLoadBinary(kStream, kFields.m_eComponent);
        NiStreamLoadBinary(kStream, kFields.m_eRepresentation);
        NiStreamLoadBinary(kStream, kFields.m_ucBits);
        NiStreamLoadBinary(kStream, ucSigned);
        if (bSignedByte) {
            kFields.m_bSigned = ucSigned != 0;
        } else {
            // Older records carry no usable signed byte: offsets and float
            // channels are signed.
            bool bSigned = (kFields.m_eComponent >= COMP_OFFSET_U && kFields.m_eComponent <= COMP_OFFSET_Q) ||
                           kFields.m_eRepresentation == REP_HALF || kFields.m_eRepresentation == REP_FLOAT;
            kFields.m_bSigned = bSigned ? 1 : 0;
        }
    }
}

void NiPixelFormat::SaveBinary(NiStream& kStream) const {
    NiStreamSaveBinary(kStream, m_eFormat);
    NiStreamSaveBinary(kStream, m_ucBitsPerPixel);
    NiStreamSaveBinary(kStream, m_uiRendererHint);
    NiStreamSaveBinary(kStream, m_uiExtraData);
    NiStreamSaveBinary(kStream, m_ucFlags);
    NiStreamSaveBinary(kStream, m_eTiling);
    NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(m_bExtraFlag ? 1 : 0));
    for (const Channel& kFields : m_akComponents) {
        NiStreamSaveBinary(kStream, kFields.m_eComponent);
        NiStreamSaveBinary(kStream, kFields.m_eRepresentation);
        NiStreamSaveBinary(kStream, kFields.m_ucBits);
        NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(kFields.m_bSigned ? 1 : 0));
    }
}
