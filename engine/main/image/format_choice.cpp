// The device format of a texture from its format preferences, its image's
// format and a reference format, per renderer kind.
#include "engine/main/image/full_pixel_data_converter.h"

namespace ni_format_choice {

using Prefs = NiTexture::FormatPrefs;
using PF = NiPixelFormat;

bool HasAlpha(const NiPixelFormat& kFormat) {
    if (kFormat.IsPalettized()) {
        return kFormat.GetFormat() == PF::FORMAT_PALALPHA;
    }
    if (kFormat.IsCompressed()) {
        return true;
    }
    return kFormat.GetBits(PF::COMP_ALPHA) > 0;
}

// The compressed format of the reference's code, else the fallback.
const NiPixelFormat* CompressedByReference(const NiPixelFormat& kReference, const NiPixelFormat* pkFallback) {
    switch (kReference.GetFormat()) {
        case PF::FORMAT_DXT1:
            return &PF::DXT1;
        case PF::FORMAT_DXT3:
            return &PF::DXT3;
        case PF::FORMAT_DXT5:
            return &PF::DXT5;
        default:
            return pkFallback;
    }
}

bool CompressedOrPalettized(const NiPixelFormat& kFormat) {
    return kFormat.IsCompressed() || kFormat.IsPalettized();
}

}  // namespace ni_format_choice

const NiPixelFormat* NiFullPixelDataConverter::ChooseFormat(std::uint32_t uiKind,
                                                            const NiTexture::FormatPrefs& kPrefs,
                                                            const NiPixelFormat& kImage,
                                                            const NiPixelFormat& kReference) {
    switch (uiKind) {
        case 0:
            if ((kReference.IsPalettized() || kReference.GetBitsPerPixel() == 16) &&
                kPrefs.m_ePixelLayout == NiTexture::FormatPrefs::BUMPMAP) {
                return &NiPixelFormat::RGBA32;
            }
            return &kReference;
        case 4:
            return ChooseFormatKind4(kPrefs, kImage, kReference);
        case 5:
            return ChooseFormatKind5(kPrefs, kImage, kReference);
        case 6:
            return ChooseFormatKind6(kPrefs, kImage, kReference);
        default:
            return nullptr;
    }
}

const NiPixelFormat* NiFullPixelDataConverter::ChooseFormatKind4(const NiTexture::FormatPrefs& kPrefs,
                                                                 const NiPixelFormat& kImage,
                                                                 const NiPixelFormat& kReference) {
    using namespace ni_format_choice;
    bool bImageAlpha = HasAlpha(kImage);
    const NiPixelFormat* pkCompressedFallback = bImageAlpha ? &PF::DXT5 : &PF::DXT1;
    const NiPixelFormat* pk16 = bImageAlpha ? &PF::BGRA4444 : &PF::BGR565;
    switch (kPrefs.m_ePixelLayout) {
        case Prefs::FLOAT_COLOR_128:
            return &PF::RGBA128F;
        case Prefs::FLOAT_COLOR_64:
            return &PF::RGBA64H;
        case Prefs::TRUE_COLOR_32:
            return &PF::BGRA32;
        case Prefs::HIGH_COLOR_16:
            return pk16;
        case Prefs::PALETTIZED_8:
        case Prefs::PALETTIZED_4:
            return pkCompressedFallback;
        case Prefs::COMPRESSED:
            return CompressedByReference(kReference, pkCompressedFallback);
        case Prefs::BUMPMAP:
            return &PF::BUMPLUMA32;
        case Prefs::PIX_DEFAULT:
            if (CompressedOrPalettized(kReference)) {
                return CompressedByReference(kReference, pkCompressedFallback);
            }
            switch (kReference.GetBitsPerPixel()) {
                case 16:
                    return pk16;
                case 64:
                    return &PF::RGBA64H;
                case 128:
                    return &PF::RGBA128F;
                default:
                    return &PF::BGRA32;
            }
        default:
            return &PF::BGRA32;
    }
}

const NiPixelFormat* NiFullPixelDataConverter::ChooseFormatKind5(const NiTexture::FormatPrefs& kPrefs,
                                                                 const NiPixelFormat& kImage,
                                                                 const NiPixelFormat& kReference) {
    using namespace ni_format_choice;
    std::uint32_t eAlpha = kPrefs.m_eAlphaFormat;
    const NiPixelFormat* pkCompressedFallback = eAlpha == Prefs::SMOOTH ? &PF::DXT5 : &PF::DXT1;
    switch (kPrefs.m_ePixelLayout) {
        case Prefs::FLOAT_COLOR_128:
            return &PF::RGBA128F_BE;
        case Prefs::FLOAT_COLOR_32:
        case Prefs::FLOAT_COLOR_64:
            return &PF::RGBA64H_BE;
        case Prefs::HIGH_COLOR_16:
            return HasAlpha(kImage) ? &PF::BGRA4444 : &PF::BGR565;
        case Prefs::PALETTIZED_8:
        case Prefs::PALETTIZED_4:
            return pkCompressedFallback;
        case Prefs::COMPRESSED:
            return CompressedByReference(kReference, pkCompressedFallback);
        case Prefs::BUMPMAP:
            return &PF::BUMPLUMA32;
        case Prefs::PIX_DEFAULT:
            if (CompressedOrPalettized(kReference)) {
                return CompressedByReference(kReference, pkCompressedFallback);
            }
            if (kReference.GetBitsPerPixel() == 16) {
                if (eAlpha == Prefs::BINARY || eAlpha == Prefs::SMOOTH) {
                    return &PF::BGRA4444;
                }
                if (eAlpha == Prefs::NONE) {
                    return &PF::BGR565;
                }
                return HasAlpha(kReference) ? &PF::BGRA4444 : &PF::BGR565;
            }
            if (kReference == PF::RGBA64H || kReference == PF::RGBA64H_BE) {
                return &PF::RGBA64H_BE;
            }
            if (kReference == PF::RGBA128F || kReference == PF::RGBA128F_BE) {
                return &PF::RGBA128F_BE;
            }
            return &PF::ARGB32;
        default:
            return &PF::ARGB32;
    }
}

const NiPixelFormat* NiFullPixelDataConverter::ChooseFormatKind6(const NiTexture::FormatPrefs& kPrefs,
                                                                 const NiPixelFormat&,
                                                                 const NiPixelFormat& kReference) {
    using namespace ni_format_choice;
    std::uint32_t eAlpha = kPrefs.m_eAlphaFormat;
    const NiPixelFormat* pkCompressedFallback = eAlpha == Prefs::SMOOTH ? &PF::DXT5 : &PF::DXT1;
    switch (kPrefs.m_ePixelLayout) {
        case Prefs::SINGLE_COLOR_8:
            return eAlpha == Prefs::NONE ? &PF::L8 : &PF::A8;
        case Prefs::SINGLE_COLOR_16:
            return &PF::R16H;
        case Prefs::SINGLE_COLOR_32:
            return &PF::R32F;
        case Prefs::DOUBLE_COLOR_32:
            return &PF::RG32H;
        case Prefs::DOUBLE_COLOR_64:
            return &PF::RG64F;
        case Prefs::FLOAT_COLOR_128:
            return &PF::RGBA128F;
        case Prefs::FLOAT_COLOR_32:
        case Prefs::FLOAT_COLOR_64:
            return &PF::RGBA64H;
        case Prefs::TRUE_COLOR_32:
            return eAlpha == Prefs::NONE ? &PF::BGRX32 : &PF::BGRA32;
        case Prefs::HIGH_COLOR_16:
            return eAlpha == Prefs::BINARY   ? &PF::BGRA5551
                   : eAlpha == Prefs::SMOOTH ? &PF::BGRA4444
                                             : &PF::BGR565;
        case Prefs::PALETTIZED_8:
        case Prefs::PALETTIZED_4:
            return pkCompressedFallback;
        case Prefs::COMPRESSED:
            return CompressedByReference(kReference, pkCompressedFallback);
        case Prefs::BUMPMAP:
            return &PF::BUMPLUMA32;
        case Prefs::PIX_DEFAULT:
            if (CompressedOrPalettized(kReference)) {
                return CompressedByReference(kReference, pkCompressedFallback);
            }
            if (kReference.GetBitsPerPixel() == 16) {
                switch (eAlpha) {
                    case Prefs::BINARY:
                        return &PF::BGRA5551;
                    case Prefs::SMOOTH:
                        return &PF::BGRA4444;
                    case Prefs::NONE:
                        return &PF::BGR565;
                    default:
                        return HasAlpha(kReference) ? &PF::BGRA4444 : &PF::BGR565;
                }
            }
            if (kReference.GetBitsPerPixel() == 32) {
                if (eAlpha == Prefs::NONE) {
                    return &PF::BGRX32;
                }
                if (eAlpha == Prefs::BINARY || eAlpha == Prefs::SMOOTH) {
                    return &PF::BGRA32;
                }
                if (kReference.GetFormat() == PF::FORMAT_RGB) {
                    return &PF::BGRX32;
                }
                if (kReference.GetFormat() == PF::FORMAT_RGBA) {
                    return &PF::BGRA32;
                }
                return &kReference;
            }
            return &kReference;
        default:
            return &kReference;
    }
}

NiPixelData* NiFullPixelDataConverter::ConvertToChosenFormat(std::uint32_t uiKind,
                                                             const NiTexture::FormatPrefs& kPrefs,
                                                             NiPixelData& kImage,
                                                             const NiPixelFormat& kReference) {
    const NiPixelFormat* pkFormat = ChooseFormat(uiKind, kPrefs, kImage.GetFormat(), kReference);
    if (!pkFormat) {
        return nullptr;
    }
    if (pkFormat == &kImage.GetFormat() || *pkFormat == kImage.GetFormat()) {
        return &kImage;
    }
    if (!CanConvert(kImage.GetFormat(), *pkFormat) || kImage.GetLevelCount() == 0) {
        return nullptr;
    }
    std::uint64_t uiFaceSize = 0;
    std::uint64_t uiTotal = 0;
    if (!NiPixelData::ComputeSizes(kImage.GetWidth(0), kImage.GetHeight(0), *pkFormat, kImage.GetLevelCount(),
                                   kImage.GetFaceCount(), uiFaceSize, uiTotal)) {
        return nullptr;
    }
    NiNewPixelData kNew;
    NiPixelData* pkResult = new NiPixelData(kImage.GetWidth(0), kImage.GetHeight(0), *pkFormat,
                                            kImage.GetLevelCount(), kImage.GetFaceCount());
    kNew.Adopt(pkResult);
    if (!ConvertInto(*pkResult, kImage, ALL_LEVELS)) {
        return nullptr;
    }
    return kNew.Release();
}
