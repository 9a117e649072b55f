// Convert: the whole path from an image to a destination format (byte order,
// decompression, mipmaps, bump maps, then the conversion proper).
#include "engine/main/image/full_pixel_data_converter.h"

#include <bit>

namespace ni_pixel_convert {

// Images made along the way; deleted at the end unless handed out.
class Scratch {
public:
    ~Scratch() {
        for (NiPixelData* pk : m_apkImages) {
            if (pk && pk->GetRefCount() == 0) {
                delete pk;
            }
        }
    }
    void Add(NiPixelData* pk) {
        for (NiPixelData*& pkSlot : m_apkImages) {
            if (!pkSlot) {
                pkSlot = pk;
                return;
            }
        }
    }
    NiPixelData* Keep(NiPixelData* pk) {
        for (NiPixelData*& pkSlot : m_apkImages) {
            if (pkSlot == pk) {
                pkSlot = nullptr;
            }
        }
        return pk;
    }

private:
    NiPixelData* m_apkImages[5] = {};
};

bool IsColorOrBumpCode(std::uint32_t eFormat) {
    return eFormat == NiPixelFormat::FORMAT_RGB || eFormat == NiPixelFormat::FORMAT_RGBA ||
           eFormat == NiPixelFormat::FORMAT_BUMP || eFormat == NiPixelFormat::FORMAT_BUMPLUMA;
}

}  // namespace ni_pixel_convert

NiPixelData* NiFullPixelDataConverter::Convert(NiPixelData& kSource, const NiPixelFormat& kDest,
                                               NiPixelData* pkOptTarget, bool bMipmap) {
    using ni_pixel_convert::Scratch;
    Scratch kScratch;
    NiPixelData* pkWorking = &kSource;

    // 1. Byte order first.
    if (kSource.GetFormat().GetLittleEndian() != kDest.GetLittleEndian()) {
        if (!NiPixelFormat::CanSwapByteOrder(kSource.GetFormat(), kDest)) {
            return nullptr;
        }
        if (pkOptTarget == &kSource) {
            if (!kSource.SwapByteOrder()) {
                return nullptr;
            }
        } else {
            NiPixelData* pkCopy = new NiPixelData(kSource);
            kScratch.Add(pkCopy);
            if (!pkCopy->SwapByteOrder()) {
                return nullptr;
            }
            pkWorking = pkCopy;
        }
    }

    // 2. Block-compressed pixels are decompressed unless they stay so.
    if (pkWorking->GetFormat().IsCompressed() && pkWorking->GetFormat().GetFormat() != kDest.GetFormat()) {
        NiPixelData* pkPlain = DecompressBlocks(*pkWorking);
        if (!pkPlain) {
            return nullptr;
        }
        kScratch.Add(pkPlain);
        pkWorking = pkPlain;
    }

    // 3. A chain for a single power-of-two level.
    std::uint32_t uiWidth = pkWorking->GetWidth(0);
    std::uint32_t uiHeight = pkWorking->GetHeight(0);
    if (bMipmap && pkWorking->GetLevelCount() <= 1 && std::has_single_bit(uiWidth) &&
        std::has_single_bit(uiHeight) && ni_pixel_convert::IsColorOrBumpCode(kDest.GetFormat())) {
        NiPixelData* pkChain = BuildMipmaps(*pkWorking, pkOptTarget);
        if (pkChain) {
            if (pkChain != pkOptTarget && pkChain != pkWorking) {
                kScratch.Add(pkChain);
            }
            pkWorking = pkChain;
        }
    }

    // 4. Into the caller's target when it fits.
    if (pkOptTarget && pkOptTarget->GetFormat() == kDest && (!bMipmap || pkOptTarget->GetLevelCount() > 1)) {
        if (pkOptTarget == pkWorking) {
            return kScratch.Keep(pkOptTarget);
        }
        if (ConvertInto(*pkOptTarget, *pkWorking, ALL_LEVELS)) {
            return pkOptTarget;
        }
    }

    // 5. Bump maps from height maps.
    if (kDest.GetFormat() == NiPixelFormat::FORMAT_BUMP ||
        kDest.GetFormat() == NiPixelFormat::FORMAT_BUMPLUMA) {
        NiPixelData* pkBump = HeightMapToBumpMap(*pkWorking, kDest);
        if (pkBump) {
            kScratch.Add(pkBump);
            pkWorking = pkBump;
        }
    }

    // 6. A new image in the destination format.
    if (pkWorking->GetLevelCount() == 0) {
        return nullptr;
    }
    std::uint64_t uiFaceSize = 0;
    std::uint64_t uiTotal = 0;
    if (!NiPixelData::ComputeSizes(pkWorking->GetWidth(0), pkWorking->GetHeight(0), kDest,
                                   pkWorking->GetLevelCount(), pkWorking->GetFaceCount(), uiFaceSize,
                                   uiTotal)) {
        return nullptr;
    }
    NiPixelData* pkResult = new NiPixelData(pkWorking->GetWidth(0), pkWorking->GetHeight(0), kDest,
                                            pkWorking->GetLevelCount(), pkWorking->GetFaceCount());
    kScratch.Add(pkResult);
    if (!ConvertInto(*pkResult, *pkWorking, ALL_LEVELS)) {
        return nullptr;
    }
    return kScratch.Keep(pkResult);
}
