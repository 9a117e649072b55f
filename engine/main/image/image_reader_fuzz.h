// The body shared by the image readers' fuzz targets: any input reads or is
// refused cleanly; what reads is a consistent image that the full converter
// can take to RGBA32 with mipmaps and back down to 16 bits; nothing leaks.
#pragma once

#include "engine/main/image/full_pixel_data_converter.h"
#include "engine/main/ref_object.h"
#include "engine/system/engine_log.h"
#include "engine/system/memory_stream.h"
#include "engine/system/static_data_manager.h"

#include <cstdint>
#include <cstdlib>

namespace image_reader_fuzz {

inline void QuietLog(const char*) {}

inline NiFullPixelDataConverter*& Converter() {
    static NiFullPixelDataConverter* s_pkConverter = nullptr;
    return s_pkConverter;
}

inline void Initialize() {
    NiSetEngineLogFunction(&QuietLog);
    NiStaticDataManager::Init();
    Converter() = new NiFullPixelDataConverter;
    Converter()->IncRefCount();
}

inline void CheckImage(NiPixelData& kImage) {
    std::uint64_t uiFace = 0, uiTotal = 0;
    if (kImage.GetLevelCount() == 0 ||
        !NiPixelData::ComputeSizes(kImage.GetWidth(0), kImage.GetHeight(0), kImage.GetFormat(),
                                   kImage.GetLevelCount(), kImage.GetFaceCount(), uiFace, uiTotal) ||
        uiFace != kImage.GetFaceSizeInBytes()) {
        std::abort();
    }
    // Touch every byte: a read past the image shows under the sanitizers.
    volatile std::uint8_t ucSum = 0;
    for (std::uint64_t i = 0; i < uiTotal; ++i) {
        ucSum = static_cast<std::uint8_t>(ucSum + kImage.GetPixels()[i]);
    }
}

// A reader that keeps what it read (the engine image-file reader) is checked
// for leaks by its caller once the reader is gone.
inline void Run(NiImageFileReader& kReader, const std::uint8_t* pucData, std::size_t stSize,
                bool bCheckLeaks = true) {
    if (stSize > (1u << 20)) {
        return;
    }
    std::uint32_t uiBaseline = NiRefObject::GetTotalObjectCount();
    {
        NiMemoryStream kHeader(pucData, static_cast<std::uint32_t>(stSize));
        std::uint32_t uiWidth = 0, uiHeight = 0, uiFaces = 0;
        NiPixelFormat kFormat;
        bool bMipmap = false;
        kReader.ReadImageHeader(kHeader, uiWidth, uiHeight, kFormat, bMipmap, uiFaces);

        NiMemoryStream kStream(pucData, static_cast<std::uint32_t>(stSize));
        NiPixelDataPtr spImage = kReader.ReadImage(kStream, nullptr);
        if (spImage) {
            CheckImage(*spImage);
            NiPixelDataPtr spRgba = Converter()->Convert(*spImage, NiPixelFormat::RGBA32, nullptr, true);
            if (spRgba) {
                CheckImage(*spRgba);
                NiPixelDataPtr sp16 = Converter()->Convert(*spRgba, NiPixelFormat::BGR565, nullptr, false);
                if (!sp16) {
                    std::abort();
                }
            }
        }
    }
    if (bCheckLeaks && NiRefObject::GetTotalObjectCount() != uiBaseline) {
        std::abort();
    }
}

}  // namespace image_reader_fuzz
