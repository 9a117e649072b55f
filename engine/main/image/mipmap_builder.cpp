// Mipmap chains by box filtering and bump maps from height maps.
#include "engine/main/image/full_pixel_data_converter.h"

#include <algorithm>

namespace ni_mipmap_builder {

// Level l from level l - 1, channel by channel, sums shifted right
// (truncating). Coordinates past the previous level's edge repeat its last
// row or column.
void Downsample(const std::uint8_t* pucIn, std::uint32_t uiInW, std::uint32_t uiInH, std::uint8_t* pucOut,
                std::uint32_t uiOutW, std::uint32_t uiOutH, std::uint32_t uiStride) {
    auto fnAt = [&](std::uint32_t x, std::uint32_t y, std::uint32_t c) -> std::uint32_t {
        x = std::min(x, uiInW - 1);
        y = std::min(y, uiInH - 1);
        return pucIn[(std::size_t{y} * uiInW + x) * uiStride + c];
    };
    for (std::uint32_t y = 0; y < uiOutH; ++y) {
        for (std::uint32_t x = 0; x < uiOutW; ++x) {
            std::uint8_t* puc = pucOut + (std::size_t{y} * uiOutW + x) * uiStride;
            for (std::uint32_t c = 0; c < uiStride; ++c) {
                std::uint32_t uiValue;
                if (uiInW == 1) {
                    uiValue = (fnAt(0, 2 * y, c) + fnAt(0, 2 * y + 1, c)) >> 1;
                } else if (uiInH == 1) {
                    uiValue = (fnAt(2 * x, 0, c) + fnAt(2 * x + 1, 0, c)) >> 1;
                } else {
                    uiValue = (fnAt(2 * x, 2 * y, c) + fnAt(2 * x + 1, 2 * y, c) + fnAt(2 * x, 2 * y + 1, c) +
                               fnAt(2 * x + 1, 2 * y + 1, c)) >>
                              2;
                }
                puc[c] = static_cast<std::uint8_t>(uiValue);
            }
        }
    }
}

}  // namespace ni_mipmap_builder

NiPixelData* NiFullPixelDataConverter::BuildMipmaps(NiPixelData& kSource, NiPixelData* pkOptTarget) {
    const NiPixelFormat& kIn = kSource.GetFormat();
    const NiPixelFormat* pkWorking = nullptr;
    if (kIn == NiPixelFormat::PAL4 || kIn == NiPixelFormat::PAL8 || kIn == NiPixelFormat::RGB24) {
        pkWorking = &NiPixelFormat::RGB24;
    } else if (kIn == NiPixelFormat::PALA4 || kIn == NiPixelFormat::PALA8 || kIn == NiPixelFormat::RGBA32) {
        pkWorking = &NiPixelFormat::RGBA32;
    } else {
        return nullptr;
    }
    if (kSource.GetLevelCount() == 0) {
        return nullptr;
    }
    NiNewPixelData kNew;
    NiPixelData* pkResult = nullptr;
    if (pkOptTarget && pkOptTarget->GetFormat() == *pkWorking && pkOptTarget->GetLevelCount() >= 2 &&
        pkOptTarget->GetFaceCount() == kSource.GetFaceCount()) {
        pkResult = pkOptTarget;
    } else {
        pkResult =
            new NiPixelData(kSource.GetWidth(0), kSource.GetHeight(0), *pkWorking, 0, kSource.GetFaceCount());
        kNew.Adopt(pkResult);
    }
    if (pkResult != &kSource && !ConvertInto(*pkResult, kSource, 0)) {
        return nullptr;
    }
    std::uint32_t uiStride = pkResult->GetBytesPerPixel();
    for (std::uint32_t f = 0; f < pkResult->GetFaceCount(); ++f) {
        for (std::uint32_t l = 1; l < pkResult->GetLevelCount(); ++l) {
            ni_mipmap_builder::Downsample(pkResult->GetPixels(l - 1, f), pkResult->GetWidth(l - 1),
                                          pkResult->GetHeight(l - 1), pkResult->GetPixels(l, f),
                                          pkResult->GetWidth(l), pkResult->GetHeight(l), uiStride);
        }
    }
    pkResult->MarkAsChanged();
    kNew.Release();
    return pkResult;
}

NiPixelData* NiFullPixelDataConverter::HeightMapToBumpMap(const NiPixelData& kSource,
                                                          const NiPixelFormat& kDest) {
    const NiPixelFormat& kIn = kSource.GetFormat();
    const NiPixelFormat* pkOut = nullptr;
    bool bLumaFromAlpha = false;
    if (kIn == NiPixelFormat::RGBA32) {
        pkOut = &NiPixelFormat::BUMPLUMA32;
        bLumaFromAlpha = true;
    } else if (kIn == NiPixelFormat::RGB24) {
        pkOut = kDest == NiPixelFormat::BUMPLUMA32 ? &NiPixelFormat::BUMPLUMA32 : &NiPixelFormat::BUMP16;
    } else {
        return nullptr;
    }
    if (kSource.GetLevelCount() == 0) {
        return nullptr;
    }
    NiPixelData* pkResult =
        new NiPixelData(kSource.GetWidth(0), kSource.GetHeight(0), *pkOut, kSource.GetLevelCount(), 1);
    std::uint32_t uiInStride = kSource.GetBytesPerPixel();
    std::uint32_t uiOutStride = pkResult->GetBytesPerPixel();
    for (std::uint32_t l = 0; l < kSource.GetLevelCount(); ++l) {
        const std::uint8_t* pucIn = kSource.GetPixels(l, 0);
        std::uint8_t* pucOut = pkResult->GetPixels(l, 0);
        std::uint32_t uiW = kSource.GetWidth(l);
        std::uint32_t uiH = kSource.GetHeight(l);
        auto fnHeight = [&](std::uint32_t x, std::uint32_t y) -> std::uint8_t {
            return pucIn[(std::size_t{y} * uiW + x) * uiInStride];
        };
        for (std::uint32_t y = 0; y < uiH; ++y) {
            for (std::uint32_t x = 0; x < uiW; ++x) {
                std::uint8_t ucH = fnHeight(x, y);
                std::uint8_t ucU = 0;
                std::uint8_t ucV = 0;
                if (uiW > 1) {
                    ucU = x + 1 < uiW ? std::uint8_t(fnHeight(x + 1, y) - ucH)
                                      : std::uint8_t(ucH - fnHeight(x - 1, y));
                }
                if (uiH > 1) {
                    ucV = y + 1 < uiH ? std::uint8_t(fnHeight(x, y + 1) - ucH)
                                      : std::uint8_t(ucH - fnHeight(x, y - 1));
                }
                std::uint8_t* puc = pucOut + (std::size_t{y} * uiW + x) * uiOutStride;
                puc[0] = ucU;
                puc[1] = ucV;
                if (uiOutStride == 4) {
                    puc[2] = bLumaFromAlpha ? pucIn[(std::size_t{y} * uiW + x) * uiInStride + 3] : 255;
                    puc[3] = ucH;
                }
            }
        }
    }
    return pkResult;
}
