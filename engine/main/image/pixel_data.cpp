#include "engine/main/image/pixel_data.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <vector>

NiImplementRTTI(NiPixelData, NiObject);
NiImplementCreateObject(NiPixelData);

NiPixelData::NiPixelData() = default;

NiPixelData::NiPixelData(std::uint32_t uiWidth, std::uint32_t uiHeight, const NiPixelFormat& kFormat,
                         std::uint32_t uiLevels, std::uint32_t uiFaces)
    : m_kPixelFormat(kFormat) {
    AllocateImage(uiWidth, uiHeight, uiLevels, uiFaces);
}

NiPixelData::NiPixelData(const NiPixelData& kOther)
    : NiObject(), m_kPixelFormat(kOther.m_kPixelFormat), m_spPalette(kOther.m_spPalette) {
    AllocateImage(kOther.GetWidth(0), kOther.GetHeight(0), kOther.m_uiMipmapLevels, kOther.m_uiFaces);
    if (m_uiMipmapLevels == 0 && kOther.m_uiMipmapLevels != 0) {
        return;
    }
    std::uint64_t uiBytes = std::min(GetTotalSizeInBytes(), kOther.GetTotalSizeInBytes());
    if (uiBytes) {
        std::memcpy(m_pucPixels, kOther.m_pucPixels, static_cast<std::size_t>(uiBytes));
    }
}

NiPixelData::~NiPixelData() { FreeImage(); }

void NiPixelData::FreeImage() {
    NiFree(m_pucPixels);
    NiFree(m_puiTables);
    m_pucPixels = nullptr;
    m_puiTables = m_puiWidth = m_puiHeight = m_puiOffsets = nullptr;
    m_uiMipmapLevels = 0;
    m_uiFaces = 0;
}

// ---------------------------------------------------------------- the sizes

std::uint32_t NiPixelData::GetFullChainLevels(std::uint32_t uiWidth, std::uint32_t uiHeight) {
    if (uiWidth == 0 || uiHeight == 0) {
        return 0;
    }
    return static_cast<std::uint32_t>(std::bit_width(std::max(uiWidth, uiHeight)));
}

std::uint32_t NiPixelData::ComputeBytesPerPixel(const NiPixelFormat& kFormat) {
    if (kFormat.IsCompressed()) {
        return 0;
    }
    return kFormat.GetBitsPerPixel() / 8u;
}

std::uint64_t NiPixelData::ComputeLevelSize(std::uint32_t uiWidth, std::uint32_t uiHeight,
                                            const NiPixelFormat& kFormat) {
    std::uint64_t uiW = uiWidth;
    std::uint64_t uiH = uiHeight;
    if (kFormat.IsCompressed()) {
        std::uint64_t uiBlocks = ((uiW + 3) / 4) * ((uiH + 3) / 4);
        return uiBlocks * (kFormat.GetFormat() == NiPixelFormat::FORMAT_DXT1 ? 8u : 16u);
    }
    std::uint32_t uiStride = ComputeBytesPerPixel(kFormat);
    if (uiStride == 0) {
        // Four bits per pixel, two pixels per byte.
        return (uiW * uiH) / 2;
    }
    return uiW * uiH * uiStride;
}

bool NiPixelData::ComputeSizes(std::uint32_t uiWidth, std::uint32_t uiHeight, const NiPixelFormat& kFormat,
                               std::uint32_t uiLevels, std::uint32_t uiFaces, std::uint64_t& uiFaceSize,
                               std::uint64_t& uiTotalSize) {
    uiFaceSize = 0;
    uiTotalSize = 0;
    if (uiLevels == 0) {
        uiLevels = GetFullChainLevels(uiWidth, uiHeight);
    }
    if (uiLevels > MAX_LEVELS) {
        return false;
    }
    for (std::uint32_t l = 0; l < uiLevels; ++l) {
        std::uint32_t uiW = std::max(1u, uiWidth >> l);
        std::uint32_t uiH = std::max(1u, uiHeight >> l);
        uiFaceSize += ComputeLevelSize(uiW, uiH, kFormat);
        if (uiFaceSize > MAX_TOTAL_BYTES) {
            return false;
        }
    }
    // At most 2^30 x 2^32: no overflow in 64 bits.
    uiTotalSize = uiFaceSize * uiFaces;
    return uiTotalSize <= MAX_TOTAL_BYTES;
}

void NiPixelData::AllocateImage(std::uint32_t uiWidth, std::uint32_t uiHeight, std::uint32_t uiLevels,
                                std::uint32_t uiFaces) {
    FreeImage();
    if (uiLevels == 0) {
        uiLevels = GetFullChainLevels(uiWidth, uiHeight);
    }
    uiLevels = std::min(uiLevels, MAX_LEVELS);
    std::uint64_t uiFaceSize = 0;
    std::uint64_t uiTotal = 0;
    if (!ComputeSizes(uiWidth, uiHeight, m_kPixelFormat, uiLevels, uiFaces, uiFaceSize, uiTotal)) {
        throw std::bad_alloc();
    }
    m_puiTables =
        static_cast<std::uint32_t*>(NiMalloc(sizeof(std::uint32_t) * (3 * std::size_t{uiLevels} + 1)));
    m_pucPixels =
        static_cast<std::uint8_t*>(NiMalloc(static_cast<std::size_t>(std::max<std::uint64_t>(uiTotal, 1))));
    if (!m_puiTables || !m_pucPixels) {
        NiFree(m_puiTables);
        NiFree(m_pucPixels);
        m_puiTables = nullptr;
        m_pucPixels = nullptr;
        throw std::bad_alloc();
    }
    std::memset(m_pucPixels, 0, static_cast<std::size_t>(std::max<std::uint64_t>(uiTotal, 1)));
    m_puiWidth = m_puiTables;
    m_puiHeight = m_puiTables + uiLevels;
    m_puiOffsets = m_puiTables + 2 * uiLevels;
    std::uint32_t uiOffset = 0;
    for (std::uint32_t l = 0; l < uiLevels; ++l) {
        m_puiWidth[l] = std::max(1u, uiWidth >> l);
        m_puiHeight[l] = std::max(1u, uiHeight >> l);
        m_puiOffsets[l] = uiOffset;
        uiOffset +=
            static_cast<std::uint32_t>(ComputeLevelSize(m_puiWidth[l], m_puiHeight[l], m_kPixelFormat));
    }
    m_puiOffsets[uiLevels] = uiOffset;
    m_uiMipmapLevels = uiLevels;
    m_uiFaces = uiFaces;
    m_uiPixelStride = ComputeBytesPerPixel(m_kPixelFormat);
}

// ------------------------------------------------------------------- access

std::uint8_t* NiPixelData::GetPixels(std::uint32_t uiLevel, std::uint32_t uiFace) {
    if (!m_pucPixels || uiLevel >= m_uiMipmapLevels) {
        return m_pucPixels;
    }
    return m_pucPixels + m_puiOffsets[uiLevel] + std::size_t{uiFace} * m_puiOffsets[m_uiMipmapLevels];
}

const std::uint8_t* NiPixelData::GetPixels(std::uint32_t uiLevel, std::uint32_t uiFace) const {
    return const_cast<NiPixelData*>(this)->GetPixels(uiLevel, uiFace);
}

std::uint32_t NiPixelData::GetWidth(std::uint32_t uiLevel) const {
    return uiLevel < m_uiMipmapLevels ? m_puiWidth[uiLevel] : 0;
}

std::uint32_t NiPixelData::GetHeight(std::uint32_t uiLevel) const {
    return uiLevel < m_uiMipmapLevels ? m_puiHeight[uiLevel] : 0;
}

std::uint32_t NiPixelData::GetSizeInBytes(std::uint32_t uiLevel) const {
    return uiLevel < m_uiMipmapLevels ? m_puiOffsets[uiLevel + 1] - m_puiOffsets[uiLevel] : 0;
}

std::uint32_t NiPixelData::GetOffsetInBytes(std::uint32_t uiLevel) const {
    return uiLevel <= m_uiMipmapLevels && m_puiOffsets ? m_puiOffsets[uiLevel] : 0;
}

// ---------------------------------------------------------------- byte order

void SwapByteOrder64(void* pvData, std::uint32_t uiCount) {
    auto* puc = static_cast<std::uint8_t*>(pvData);
    for (std::uint32_t i = 0; i < uiCount; ++i, puc += 8) {
        std::reverse(puc, puc + 8);
    }
}

bool NiPixelData::SwapByteOrder() {
    std::uint32_t uiUnit = 0;
    if (m_kPixelFormat.GetBitsPerPixel() == 16) {
        uiUnit = 16;
    } else if (m_kPixelFormat.CanSwapByteOrder()) {
        uiUnit = m_kPixelFormat.GetChannel(0).m_ucBits;
    } else {
        return false;
    }
    std::uint32_t uiUnitBytes = uiUnit / 8;
    for (std::uint32_t f = 0; f < m_uiFaces; ++f) {
        for (std::uint32_t l = 0; l < m_uiMipmapLevels; ++l) {
            std::uint8_t* puc = GetPixels(l, f);
            std::uint32_t uiUnits = GetSizeInBytes(l) / uiUnitBytes;
            if (uiUnitBytes == 8) {
                SwapByteOrder64(puc, uiUnits);
                continue;
            }
            for (std::uint32_t u = 0; u < uiUnits; ++u, puc += uiUnitBytes) {
                std::reverse(puc, puc + uiUnitBytes);
            }
        }
    }
    m_kPixelFormat.SetLittleEndian(!m_kPixelFormat.GetLittleEndian());
    MarkAsChanged();
    return true;
}

// ------------------------------------------------------------------ streaming

void NiPixelData::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    m_kPixelFormat.LoadBinary(kStream);
    kStream.ReadLinkID();
    std::uint32_t uiLevels = 0;
    std::uint32_t uiStride = 0;
    NiStreamLoadBinary(kStream, uiLevels);
    NiStreamLoadBinary(kStream, uiStride);
    if (kStream.HasLoadFailed()) {
        return;
    }
    if (uiLevels > MAX_LEVELS) {
        kStream.SetLoadFailed("pixel data with %u mipmap levels", uiLevels);
        return;
    }
    if (!kStream.CheckBytesLeft(std::uint64_t{uiLevels} * 12 + 4)) {
        return;
    }
    std::vector<std::uint32_t> kWidths(uiLevels), kHeights(uiLevels), kOffsets(uiLevels + 1);
    for (std::uint32_t l = 0; l < uiLevels; ++l) {
        NiStreamLoadBinary(kStream, kWidths[l]);
        NiStreamLoadBinary(kStream, kHeights[l]);
        NiStreamLoadBinary(kStream, kOffsets[l]);
    }
    NiStreamLoadBinary(kStream, kOffsets[uiLevels]);
    std::uint32_t uiFaces = 1;
    if (kStream.GetFileVersion() >= NiStream::GetVersion(10, 3, 0, 6)) {
        NiStreamLoadBinary(kStream, uiFaces);
    }
    if (kStream.HasLoadFailed()) {
        return;
    }

    // The tables must be those the level rule gives, so that every user of
    // the image can trust width x height x bytes per pixel.
    if (uiStride != ComputeBytesPerPixel(m_kPixelFormat)) {
        kStream.SetLoadFailed("pixel data with %u bytes per pixel in a %u-bit format", uiStride,
                              m_kPixelFormat.GetBitsPerPixel());
        return;
    }
    std::uint32_t uiWidth = uiLevels ? kWidths[0] : 0;
    std::uint32_t uiHeight = uiLevels ? kHeights[0] : 0;
    std::uint64_t uiOffset = 0;
    for (std::uint32_t l = 0; l < uiLevels; ++l) {
        std::uint32_t uiW = std::max(1u, uiWidth >> l);
        std::uint32_t uiH = std::max(1u, uiHeight >> l);
        if (kWidths[l] != uiW || kHeights[l] != uiH || kOffsets[l] != uiOffset) {
            kStream.SetLoadFailed("pixel data level %u does not follow its chain", l);
            return;
        }
        uiOffset += ComputeLevelSize(uiW, uiH, m_kPixelFormat);
        if (uiOffset > MAX_TOTAL_BYTES) {
            kStream.SetLoadFailed("pixel data of more than %llu bytes",
                                  static_cast<unsigned long long>(MAX_TOTAL_BYTES));
            return;
        }
    }
    if (kOffsets[uiLevels] != uiOffset) {
        kStream.SetLoadFailed("pixel data face of %u bytes where its levels hold %llu", kOffsets[uiLevels],
                              static_cast<unsigned long long>(uiOffset));
        return;
    }
    std::uint64_t uiFaceSize = 0;
    std::uint64_t uiTotal = 0;
    if (uiFaces == 0 || (uiLevels > 0 && !ComputeSizes(uiWidth, uiHeight, m_kPixelFormat, uiLevels, uiFaces,
                                                       uiFaceSize, uiTotal))) {
        kStream.SetLoadFailed("pixel data of %u faces cannot be held", uiFaces);
        return;
    }
    if (!kStream.CheckBytesLeft(uiTotal)) {
        return;
    }
    if (uiLevels == 0) {
        FreeImage();
        m_uiFaces = uiFaces;
        m_uiPixelStride = uiStride;
        m_puiTables = static_cast<std::uint32_t*>(NiMalloc(sizeof(std::uint32_t)));
        m_pucPixels = static_cast<std::uint8_t*>(NiMalloc(1));
        if (!m_puiTables || !m_pucPixels) {
            throw std::bad_alloc();
        }
        m_puiOffsets = m_puiTables;
        m_puiOffsets[0] = 0;
        return;
    }
    AllocateImage(uiWidth, uiHeight, uiLevels, uiFaces);
    if (uiTotal) {
        kStream.ReadValues(m_pucPixels, static_cast<std::uint32_t>(uiTotal), 1);
    }
}

void NiPixelData::LinkObject(NiStream& kStream) {
    NiObject::LinkObject(kStream);
    NiPalette* pkPalette = kStream.GetLinkedObject<NiPalette>();
    if (kStream.HasLoadFailed()) {
        return;
    }
    m_spPalette = pkPalette;
}

bool NiPixelData::RegisterStreamables(NiStream& kStream) {
    if (!NiObject::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_spPalette) {
        m_spPalette->RegisterStreamables(kStream);
    }
    return true;
}

void NiPixelData::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    m_kPixelFormat.SaveBinary(kStream);
    kStream.SaveLinkID(m_spPalette);
    NiStreamSaveBinary(kStream, m_uiMipmapLevels);
    NiStreamSaveBinary(kStream, m_uiPixelStride);
    for (std::uint32_t l = 0; l < m_uiMipmapLevels; ++l) {
        NiStreamSaveBinary(kStream, m_puiWidth[l]);
        NiStreamSaveBinary(kStream, m_puiHeight[l]);
        NiStreamSaveBinary(kStream, m_puiOffsets[l]);
    }
    NiStreamSaveBinary(kStream, GetFaceSizeInBytes());
    NiStreamSaveBinary(kStream, m_uiFaces);
    std::uint64_t uiTotal = GetTotalSizeInBytes();
    if (uiTotal) {
        kStream.WriteValues(m_pucPixels, static_cast<std::uint32_t>(uiTotal), 1);
    }
}

bool NiPixelData::IsEqual(NiObject* pkObject) {
    if (!NiObject::IsEqual(pkObject)) {
        return false;
    }
    NiPixelData* pkOther = static_cast<NiPixelData*>(pkObject);
    if (m_kPixelFormat != pkOther->m_kPixelFormat) {
        return false;
    }
    if ((m_spPalette == nullptr) != (pkOther->m_spPalette == nullptr)) {
        return false;
    }
    if (m_spPalette && !m_spPalette->IsEqual(pkOther->m_spPalette)) {
        return false;
    }
    if (m_uiMipmapLevels != pkOther->m_uiMipmapLevels || m_uiPixelStride != pkOther->m_uiPixelStride ||
        m_uiFaces != pkOther->m_uiFaces) {
        return false;
    }
    for (std::uint32_t l = 0; l < m_uiMipmapLevels; ++l) {
        if (m_puiWidth[l] != pkOther->m_puiWidth[l] || m_puiHeight[l] != pkOther->m_puiHeight[l] ||
            m_puiOffsets[l] != pkOther->m_puiOffsets[l]) {
            return false;
        }
    }
    if (GetFaceSizeInBytes() != pkOther->GetFaceSizeInBytes()) {
        return false;
    }
    std::uint64_t uiBytes = GetTotalSizeInBytes();
    return uiBytes == 0 ||
           std::memcmp(m_pucPixels, pkOther->m_pucPixels, static_cast<std::size_t>(uiBytes)) == 0;
}

void NiPixelData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPixelData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("Width", GetWidth(0)));
    pkStrings->Add(NiGetViewerStringUnsigned("Height", GetHeight(0)));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiMipmapLevels", m_uiMipmapLevels));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiFaces", m_uiFaces));
    pkStrings->Add(
        NiGetViewerStringUnsigned("TotalSizeInBytes", static_cast<std::uint32_t>(GetTotalSizeInBytes())));
    pkStrings->Add(NiGetViewerStringUnsigned("FaceSizeInBytes", GetFaceSizeInBytes()));
}
