#include "platform/d3d9/dds_image.h"

#include "platform/d3d9/format_table.h"
#include "platform/d3d9/surface.h"

#include <algorithm>
#include <cstring>

namespace d3d9 {

namespace {

constexpr std::size_t DDS_HEADER_BYTES = 128;
constexpr DWORD DDS_MAGIC = 0x20534444;  // "DDS "
constexpr DWORD DDSD_CAPS = 0x1, DDSD_HEIGHT = 0x2, DDSD_WIDTH = 0x4, DDSD_PIXELFORMAT = 0x1000;
constexpr DWORD DDSD_MIPMAPCOUNT = 0x20000, DDSD_DEPTH = 0x800000;
constexpr DWORD DDPF_ALPHAPIXELS = 0x1, DDPF_ALPHA = 0x2, DDPF_FOURCC = 0x4, DDPF_RGB = 0x40;
constexpr DWORD DDPF_LUMINANCE = 0x20000, DDPF_BUMPDUDV = 0x80000;
constexpr DWORD DDSCAPS_COMPLEX = 0x8, DDSCAPS_TEXTURE = 0x1000, DDSCAPS_MIPMAP = 0x400000;
constexpr DWORD DDSCAPS2_CUBEMAP = 0x200, DDSCAPS2_ALLFACES = 0xFC00, DDSCAPS2_VOLUME = 0x200000;

struct DDSPixelFormat {
    DWORD uiFlags = 0;
    DWORD uiFourCC = 0;
    DWORD uiBits = 0;
    DWORD auiMasks[4] = {};  // red, green, blue, alpha
};

// How DDS describes a format; flags 0 when it cannot.
DDSPixelFormat DDSPixelFormatOf(D3DFORMAT eFormat) {
    DDSPixelFormat kPf;
    const FormatInfo* pkInfo = FindFormatInfo(eFormat);
    if (!pkInfo || pkInfo->eKind == FormatKind::Depth || pkInfo->eKind == FormatKind::Index) return kPf;
    switch (pkInfo->eKind) {
        case FormatKind::Compressed:
            kPf.uiFlags = DDPF_FOURCC;
            kPf.uiFourCC = eFormat;
            return kPf;
        case FormatKind::Colour:
            if (pkInfo->uiRedMask == 0 && pkInfo->uiGreenMask == 0 && pkInfo->uiBlueMask == 0) {
                kPf.uiFlags = DDPF_ALPHA;
            } else {
                kPf.uiFlags = DDPF_RGB | (pkInfo->uiAlphaMask ? DDPF_ALPHAPIXELS : 0);
            }
            break;
        case FormatKind::Luminance:
            kPf.uiFlags = DDPF_LUMINANCE | (pkInfo->uiAlphaMask ? DDPF_ALPHAPIXELS : 0);
            break;
        default:
            // Bump, float and palette formats: the format number as the code.
            kPf.uiFlags = DDPF_FOURCC;
            kPf.uiFourCC = eFormat;
            return kPf;
    }
    kPf.uiBits = pkInfo->uiBits;
    kPf.auiMasks[0] = pkInfo->uiRedMask;
    kPf.auiMasks[1] = pkInfo->uiGreenMask;
    kPf.auiMasks[2] = pkInfo->uiBlueMask;
    kPf.auiMasks[3] = pkInfo->uiAlphaMask;
    return kPf;
}

DWORD ReadDDSWord(const std::uint8_t* pucData, std::size_t uiOffset) {
    DWORD uiValue = 0;
    std::memcpy(&uiValue, pucData + uiOffset, 4);
    return uiValue;
}

void WriteDDSWord(std::vector<std::uint8_t>& kOut, std::size_t uiOffset, DWORD uiValue) {
    std::memcpy(kOut.data() + uiOffset, &uiValue, 4);
}

D3DFORMAT DDSFormatFrom(const DDSPixelFormat& kPf) {
    if (kPf.uiFlags & DDPF_FOURCC) {
        const auto eFormat = static_cast<D3DFORMAT>(kPf.uiFourCC);
        return DDSPixelFormatOf(eFormat).uiFlags == DDPF_FOURCC ? eFormat : D3DFMT_UNKNOWN;
    }
    if (kPf.uiFlags & DDPF_BUMPDUDV) {
        if (kPf.uiBits == 16 && kPf.auiMasks[0] == 0xFF && kPf.auiMasks[1] == 0xFF00) return D3DFMT_V8U8;
        if (kPf.uiBits == 32 && kPf.auiMasks[0] == 0xFFFF && kPf.auiMasks[1] == 0xFFFF0000)
            return D3DFMT_V16U16;
        if (kPf.uiBits == 32 && kPf.auiMasks[0] == 0xFF && kPf.auiMasks[1] == 0xFF00 &&
            kPf.auiMasks[2] == 0xFF0000) {
            return D3DFMT_Q8W8V8U8;
        }
        return D3DFMT_UNKNOWN;
    }
    // Colour, luminance and alpha formats: the one whose description matches.
    DDSPixelFormat kWanted = kPf;
    if ((kWanted.uiFlags & DDPF_ALPHAPIXELS) == 0 && (kWanted.uiFlags & DDPF_ALPHA) == 0)
        kWanted.auiMasks[3] = 0;
    kWanted.uiFlags &= DDPF_ALPHAPIXELS | DDPF_ALPHA | DDPF_RGB | DDPF_LUMINANCE;
    for (D3DFORMAT eFormat :
         {D3DFMT_R8G8B8,      D3DFMT_A8R8G8B8,    D3DFMT_X8R8G8B8, D3DFMT_R5G6B5,   D3DFMT_X1R5G5B5,
          D3DFMT_A1R5G5B5,    D3DFMT_A4R4G4B4,    D3DFMT_R3G3B2,   D3DFMT_A8,       D3DFMT_A8R3G3B2,
          D3DFMT_X4R4G4B4,    D3DFMT_A2B10G10R10, D3DFMT_A8B8G8R8, D3DFMT_X8B8G8R8, D3DFMT_G16R16,
          D3DFMT_A2R10G10B10, D3DFMT_L8,          D3DFMT_A8L8,     D3DFMT_A4L4,     D3DFMT_L16}) {
        const DDSPixelFormat kKnown = DDSPixelFormatOf(eFormat);
        if (kKnown.uiFlags != kWanted.uiFlags) continue;
        if (kKnown.uiFlags == DDPF_ALPHA) {
            if (kWanted.uiBits == kKnown.uiBits && kWanted.auiMasks[3] == kKnown.auiMasks[3]) return eFormat;
            continue;
        }
        if (kKnown.uiBits == kWanted.uiBits &&
            std::equal(kKnown.auiMasks, kKnown.auiMasks + 4, kWanted.auiMasks)) {
            return eFormat;
        }
    }
    return D3DFMT_UNKNOWN;
}

}  // namespace

std::uint64_t DDSLevelBytes(const DDSImage& kImage, UINT uiLevel) {
    const UINT uiWidth = std::max<UINT>(kImage.uiWidth >> std::min(uiLevel, 31u), 1);
    const UINT uiHeight = std::max<UINT>(kImage.uiHeight >> std::min(uiLevel, 31u), 1);
    const UINT uiDepth = kImage.eType == D3DRTYPE_VOLUMETEXTURE
                             ? std::max<UINT>(kImage.uiDepth >> std::min(uiLevel, 31u), 1)
                             : 1;
    return FormatSurfaceBytes(kImage.eFormat, uiWidth, uiHeight) * uiDepth;
}

std::uint64_t DDSFaceBytes(const DDSImage& kImage) {
    std::uint64_t uiBytes = 0;
    for (UINT i = 0; i < kImage.uiLevels; ++i) uiBytes += DDSLevelBytes(kImage, i);
    return uiBytes;
}

bool ReadDDSHeader(const std::uint8_t* pucData, std::size_t uiSize, DDSImage& kImage) {
    kImage = {};
    if (!pucData || uiSize < DDS_HEADER_BYTES) return false;
    if (ReadDDSWord(pucData, 0) != DDS_MAGIC || ReadDDSWord(pucData, 4) != 124 ||
        ReadDDSWord(pucData, 76) != 32) {
        return false;
    }
    const DWORD uiFlags = ReadDDSWord(pucData, 8);
    kImage.uiHeight = ReadDDSWord(pucData, 12);
    kImage.uiWidth = ReadDDSWord(pucData, 16);
    const DWORD uiDepth = ReadDDSWord(pucData, 24);
    const DWORD uiMips = ReadDDSWord(pucData, 28);
    DDSPixelFormat kPf;
    kPf.uiFlags = ReadDDSWord(pucData, 80);
    kPf.uiFourCC = ReadDDSWord(pucData, 84);
    kPf.uiBits = ReadDDSWord(pucData, 88);
    for (int i = 0; i < 4; ++i) kPf.auiMasks[i] = ReadDDSWord(pucData, 92 + 4 * i);
    const DWORD uiCaps2 = ReadDDSWord(pucData, 112);

    kImage.eFormat = DDSFormatFrom(kPf);
    if (kImage.eFormat == D3DFMT_UNKNOWN) return false;
    if (kImage.uiWidth == 0 || kImage.uiHeight == 0 || kImage.uiWidth > D3DX_MAX_IMAGE_SIDE ||
        kImage.uiHeight > D3DX_MAX_IMAGE_SIDE) {
        return false;
    }
    if (uiCaps2 & DDSCAPS2_CUBEMAP) {
        // Every face must be there, on a square.
        if ((uiCaps2 & DDSCAPS2_ALLFACES) != DDSCAPS2_ALLFACES || kImage.uiWidth != kImage.uiHeight)
            return false;
        kImage.eType = D3DRTYPE_CUBETEXTURE;
    } else if ((uiCaps2 & DDSCAPS2_VOLUME) && (uiFlags & DDSD_DEPTH)) {
        if (uiDepth == 0 || uiDepth > D3DX_MAX_IMAGE_SIDE) return false;
        kImage.eType = D3DRTYPE_VOLUMETEXTURE;
        kImage.uiDepth = uiDepth;
    }
    const UINT uiFull = FullMipLevelCount(kImage.uiWidth, kImage.uiHeight, kImage.uiDepth);
    kImage.uiLevels = (uiFlags & DDSD_MIPMAPCOUNT) && uiMips != 0 ? uiMips : 1;
    if (kImage.uiLevels > uiFull) return false;

    const std::uint64_t uiFaces = kImage.eType == D3DRTYPE_CUBETEXTURE ? D3D_CUBE_FACES : 1;
    const std::uint64_t uiNeeded = DDSFaceBytes(kImage) * uiFaces;
    if (uiNeeded == 0 || uiNeeded > uiSize - DDS_HEADER_BYTES) return false;
    kImage.uiDataOffset = DDS_HEADER_BYTES;
    kImage.uiDataSize = static_cast<std::size_t>(uiNeeded);
    return true;
}

std::vector<std::uint8_t> WriteDDS(const DDSImage& kImage, const std::vector<std::uint8_t>& kPixels) {
    const DDSPixelFormat kPf = DDSPixelFormatOf(kImage.eFormat);
    if (kPf.uiFlags == 0) return {};
    std::vector<std::uint8_t> kOut(DDS_HEADER_BYTES, 0);
    DWORD uiFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
    DWORD uiCaps = DDSCAPS_TEXTURE;
    DWORD uiCaps2 = 0;
    if (kImage.uiLevels > 1) {
        uiFlags |= DDSD_MIPMAPCOUNT;
        uiCaps |= DDSCAPS_COMPLEX | DDSCAPS_MIPMAP;
    }
    if (kImage.eType == D3DRTYPE_CUBETEXTURE) {
        uiCaps |= DDSCAPS_COMPLEX;
        uiCaps2 = DDSCAPS2_CUBEMAP | DDSCAPS2_ALLFACES;
    } else if (kImage.eType == D3DRTYPE_VOLUMETEXTURE) {
        uiFlags |= DDSD_DEPTH;
        uiCaps |= DDSCAPS_COMPLEX;
        uiCaps2 = DDSCAPS2_VOLUME;
    }
    WriteDDSWord(kOut, 0, DDS_MAGIC);
    WriteDDSWord(kOut, 4, 124);
    WriteDDSWord(kOut, 8, uiFlags);
    WriteDDSWord(kOut, 12, kImage.uiHeight);
    WriteDDSWord(kOut, 16, kImage.uiWidth);
    WriteDDSWord(kOut, 20, FormatRowPitch(kImage.eFormat, kImage.uiWidth));
    WriteDDSWord(kOut, 24, kImage.eType == D3DRTYPE_VOLUMETEXTURE ? kImage.uiDepth : 0);
    WriteDDSWord(kOut, 28, kImage.uiLevels);
    WriteDDSWord(kOut, 76, 32);
    WriteDDSWord(kOut, 80, kPf.uiFlags);
    WriteDDSWord(kOut, 84, kPf.uiFourCC);
    WriteDDSWord(kOut, 88, kPf.uiBits);
    for (int i = 0; i < 4; ++i) WriteDDSWord(kOut, 92 + 4 * i, kPf.auiMasks[i]);
    WriteDDSWord(kOut, 108, uiCaps);
    WriteDDSWord(kOut, 112, uiCaps2);
    kOut.insert(kOut.end(), kPixels.begin(), kPixels.end());
    return kOut;
}

}  // namespace d3d9
