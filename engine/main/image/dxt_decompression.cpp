// Decompression of DXT1, DXT3 and DXT5 blocks (4 by 4 pixels each) into
// RGBA32, every level and face.
#include "engine/main/image/full_pixel_data_converter.h"

#include <algorithm>

namespace ni_dxt {

enum class AlphaDecoder { NONE, EXPLICIT, INTERPOLATED };
enum class ColorDecoder { DXT1, FOUR_COLOR };

// Decoder state of one decompression: which decoders, and the 4-bit to
// 8-bit table of explicit alpha (v x 17).
struct Context {
    AlphaDecoder m_eAlpha = AlphaDecoder::NONE;
    ColorDecoder m_eColor = ColorDecoder::FOUR_COLOR;
    std::uint8_t m_aucNibble[16];

    Context() {
        for (std::uint32_t v = 0; v < 16; ++v) {
            m_aucNibble[v] = static_cast<std::uint8_t>(v * 17);
        }
    }
};

struct Rgb {
    std::uint32_t r, g, b;
};

Rgb Expand565(std::uint32_t c) { return {(c >> 8) & 0xF8, (c >> 3) & 0xFC, (c << 3) & 0xF8}; }

// 16 pixels of 4 bytes, row by row.
void DecodeColor(const Context& kContext, const std::uint8_t* puc, std::uint8_t* pucPixels) {
    std::uint32_t c0 = puc[0] | (puc[1] << 8);
    std::uint32_t c1 = puc[2] | (puc[3] << 8);
    Rgb k0 = Expand565(c0);
    Rgb k1 = Expand565(c1);
    std::uint8_t aucColors[4][4];
    auto fnSet = [&](std::uint32_t i, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
        aucColors[i][0] = std::uint8_t(r);
        aucColors[i][1] = std::uint8_t(g);
        aucColors[i][2] = std::uint8_t(b);
        aucColors[i][3] = std::uint8_t(a);
    };
    fnSet(0, k0.r, k0.g, k0.b, 255);
    fnSet(1, k1.r, k1.g, k1.b, 255);
    bool bDxt1 = kContext.m_eColor == ColorDecoder::DXT1;
    if (bDxt1 && c0 <= c1) {
        std::uint32_t r = (k0.r + k1.r) / 2, g = (k0.g + k1.g) / 2, b = (k0.b + k1.b) / 2;
        fnSet(2, r, g, b, 255);
        fnSet(3, r, g, b, 0);
    } else {
        fnSet(2, (2 * k0.r + k1.r) / 3, (2 * k0.g + k1.g) / 3, (2 * k0.b + k1.b) / 3, 255);
        fnSet(3, (k0.r + 2 * k1.r) / 3, (k0.g + 2 * k1.g) / 3, (k0.b + 2 * k1.b) / 3, 255);
    }
    for (std::uint32_t i = 0; i < 16; ++i) {
        std::uint32_t uiIndex = (puc[4 + i / 4] >> (2 * (i % 4))) & 3;
        std::uint8_t* pucOut = pucPixels + i * 4;
        pucOut[0] = aucColors[uiIndex][0];
        pucOut[1] = aucColors[uiIndex][1];
        pucOut[2] = aucColors[uiIndex][2];
        if (bDxt1) {
            pucOut[3] = aucColors[uiIndex][3];
        }
    }
}

void DecodeExplicitAlpha(const Context& kContext, const std::uint8_t* puc, std::uint8_t* pucPixels) {
    for (std::uint32_t i = 0; i < 8; ++i) {
        pucPixels[(2 * i) * 4 + 3] = kContext.m_aucNibble[puc[i] & 0x0F];
        pucPixels[(2 * i + 1) * 4 + 3] = kContext.m_aucNibble[puc[i] >> 4];
    }
}

void DecodeInterpolatedAlpha(const std::uint8_t* puc, std::uint8_t* pucPixels) {
    std::uint32_t a0 = puc[0];
    std::uint32_t a1 = puc[1];
    std::uint32_t auiValues[8] = {a0, a1};
    if (a0 > a1) {
        for (std::uint32_t i = 1; i < 7; ++i) {
            auiValues[i + 1] = ((7 - i) * a0 + i * a1) / 7;
        }
    } else {
        for (std::uint32_t i = 1; i < 5; ++i) {
            auiValues[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        }
        auiValues[6] = 0;
        auiValues[7] = 255;
    }
    std::uint64_t uiBits = 0;
    for (std::uint32_t i = 0; i < 6; ++i) {
        uiBits |= std::uint64_t{puc[2 + i]} << (8 * i);
    }
    for (std::uint32_t i = 0; i < 16; ++i) {
        pucPixels[i * 4 + 3] = static_cast<std::uint8_t>(auiValues[(uiBits >> (3 * i)) & 7]);
    }
}

}  // namespace ni_dxt

NiPixelData* NiFullPixelDataConverter::DecompressBlocks(const NiPixelData& kSource) {
    using namespace ni_dxt;
    Context kContext;
    std::uint32_t uiBlockBytes = 16;
    switch (kSource.GetFormat().GetFormat()) {
        case NiPixelFormat::FORMAT_DXT1:
            kContext.m_eAlpha = AlphaDecoder::NONE;
            kContext.m_eColor = ColorDecoder::DXT1;
            uiBlockBytes = 8;
            break;
        case NiPixelFormat::FORMAT_DXT3:
            kContext.m_eAlpha = AlphaDecoder::EXPLICIT;
            kContext.m_eColor = ColorDecoder::FOUR_COLOR;
            break;
        case NiPixelFormat::FORMAT_DXT5:
            kContext.m_eAlpha = AlphaDecoder::INTERPOLATED;
            kContext.m_eColor = ColorDecoder::FOUR_COLOR;
            break;
        default:
            return nullptr;
    }
    if (kSource.GetLevelCount() == 0) {
        return nullptr;
    }
    std::uint64_t uiFaceSize = 0;
    std::uint64_t uiTotal = 0;
    if (!NiPixelData::ComputeSizes(kSource.GetWidth(0), kSource.GetHeight(0), NiPixelFormat::RGBA32,
                                   kSource.GetLevelCount(), kSource.GetFaceCount(), uiFaceSize, uiTotal)) {
        return nullptr;
    }
    NiPixelData* pkResult = new NiPixelData(kSource.GetWidth(0), kSource.GetHeight(0), NiPixelFormat::RGBA32,
                                            kSource.GetLevelCount(), kSource.GetFaceCount());
    for (std::uint32_t f = 0; f < kSource.GetFaceCount(); ++f) {
        for (std::uint32_t l = 0; l < kSource.GetLevelCount(); ++l) {
            const std::uint8_t* pucBlock = kSource.GetPixels(l, f);
            std::uint8_t* pucDest = pkResult->GetPixels(l, f);
            std::uint32_t uiW = kSource.GetWidth(l);
            std::uint32_t uiH = kSource.GetHeight(l);
            std::uint32_t uiStride = uiW * 4;
            for (std::uint32_t by = 0; by < (uiH + 3) / 4; ++by) {
                for (std::uint32_t bx = 0; bx < (uiW + 3) / 4; ++bx, pucBlock += uiBlockBytes) {
                    std::uint8_t aucPixels[64] = {};
                    const std::uint8_t* pucColor = pucBlock;
                    if (kContext.m_eAlpha == AlphaDecoder::EXPLICIT) {
                        DecodeExplicitAlpha(kContext, pucBlock, aucPixels);
                        pucColor += 8;
                    } else if (kContext.m_eAlpha == AlphaDecoder::INTERPOLATED) {
                        DecodeInterpolatedAlpha(pucBlock, aucPixels);
                        pucColor += 8;
                    }
                    DecodeColor(kContext, pucColor, aucPixels);
                    std::uint32_t uiRows = std::min(4u, uiH - by * 4);
                    std::uint32_t uiCols = std::min(4u, uiW - bx * 4);
                    for (std::uint32_t r = 0; r < uiRows; ++r) {
                        std::copy(aucPixels + r * 16, aucPixels + r * 16 + uiCols * 4,
                                  pucDest + std::size_t{by * 4 + r} * uiStride + bx * 16);
                    }
                }
            }
        }
    }
    return pkResult;
}
