#include "engine/main/image/image_testutil.h"

#include "engine/system/memory_stream.h"

NiPixelDataPtr NiReadImageBytes(NiImageFileReader& kReader, const std::vector<std::uint8_t>& kBytes,
                                NiPixelData* pkDest) {
    NiMemoryStream kStream(kBytes.data(), static_cast<std::uint32_t>(kBytes.size()));
    return kReader.ReadImage(kStream, pkDest);
}

bool NiReadImageHeaderBytes(NiImageFileReader& kReader, const std::vector<std::uint8_t>& kBytes,
                            std::uint32_t& uiWidth, std::uint32_t& uiHeight, NiPixelFormat& kFormat,
                            bool& bMipmap, std::uint32_t& uiFaces) {
    NiMemoryStream kStream(kBytes.data(), static_cast<std::uint32_t>(kBytes.size()));
    return kReader.ReadImageHeader(kStream, uiWidth, uiHeight, kFormat, bMipmap, uiFaces);
}

std::vector<std::uint8_t> NiPixelsAsRGBA(const NiPixelData& kImage) {
    std::vector<std::uint8_t> kOut;
    const NiPixelFormat& kFormat = kImage.GetFormat();
    const NiPalette* pkPalette = kImage.GetPalette();
    for (std::uint32_t f = 0; f < kImage.GetFaceCount(); ++f) {
        for (std::uint32_t l = 0; l < kImage.GetLevelCount(); ++l) {
            const std::uint8_t* puc = kImage.GetPixels(l, f);
            std::uint64_t uiPixels = std::uint64_t{kImage.GetWidth(l)} * kImage.GetHeight(l);
            for (std::uint64_t i = 0; i < uiPixels; ++i) {
                if (kFormat == NiPixelFormat::RGBA32) {
                    kOut.insert(kOut.end(), puc + i * 4, puc + i * 4 + 4);
                } else if (kFormat == NiPixelFormat::RGB24) {
                    kOut.insert(kOut.end(), puc + i * 3, puc + i * 3 + 3);
                    kOut.push_back(255);
                } else if (kFormat.IsPalettized() && pkPalette) {
                    std::uint32_t uiIndex = kFormat.GetBitsPerPixel() == 4
                                                ? ((i & 1) ? puc[i / 2] & 0x0F : puc[i / 2] >> 4)
                                                : puc[i];
                    NiPalette::PaletteEntry kEntry{0, 0, 0, 0};
                    if (uiIndex < pkPalette->GetNumEntries()) {
                        kEntry = pkPalette->GetEntries()[uiIndex];
                    }
                    kOut.push_back(kEntry.m_ucRed);
                    kOut.push_back(kEntry.m_ucGreen);
                    kOut.push_back(kEntry.m_ucBlue);
                    kOut.push_back(kFormat.GetFormat() == NiPixelFormat::FORMAT_PALALPHA ? kEntry.m_ucAlpha
                                                                                         : 255);
                } else {
                    return {};
                }
            }
        }
    }
    return kOut;
}

NiPixelData* NiMakePatternImage(std::uint32_t uiWidth, std::uint32_t uiHeight, const NiPixelFormat& kFormat,
                                std::uint32_t uiLevels, std::uint32_t uiFaces, std::uint32_t uiSeed) {
    NiPixelData* pkImage = new NiPixelData(uiWidth, uiHeight, kFormat, uiLevels, uiFaces);
    for (std::uint32_t f = 0; f < pkImage->GetFaceCount(); ++f) {
        for (std::uint32_t l = 0; l < pkImage->GetLevelCount(); ++l) {
            std::uint8_t* puc = pkImage->GetPixels(l, f);
            for (std::uint32_t i = 0; i < pkImage->GetSizeInBytes(l); ++i) {
                puc[i] = static_cast<std::uint8_t>(uiSeed + i * 7 + f * 31 + l * 11);
            }
        }
    }
    if (kFormat.IsPalettized()) {
        std::uint32_t uiEntries = kFormat.GetBitsPerPixel() == 4 ? 16 : 256;
        std::vector<NiPalette::PaletteEntry> kEntries(uiEntries);
        for (std::uint32_t i = 0; i < uiEntries; ++i) {
            kEntries[i] = {std::uint8_t(i * 3), std::uint8_t(i * 5 + 1), std::uint8_t(255 - i),
                           std::uint8_t(i * 11)};
        }
        pkImage->SetPalette(
            new NiPalette(kFormat.GetFormat() == NiPixelFormat::FORMAT_PALALPHA, uiEntries, kEntries.data()));
    }
    return pkImage;
}
