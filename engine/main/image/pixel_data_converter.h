// The process-wide image converter: turns a file name into pixel data by
// asking its image readers, answers what a file holds without keeping the
// pixels, and converts pixel data between formats. The engine installs the
// basic converter (engine image files only, identity conversions only); the
// client replaces it with the full one. Both sets of names that callers use
// are offered: LoadImageFile / ReadImageFile, Convert / ConvertPixelData,
// ConvertFilenameToPlatform / MakePlatformFilename.
#pragma once

#include "engine/main/image/nif_image_reader.h"
#include "engine/main/image/pixel_data.h"
#include "engine/main/ref_object.h"

#include <cstdint>
#include <string>

class NiPixelDataConverter : public NiRefObject {
public:
    // Paths are at most this long, terminator included.
    static constexpr std::uint32_t MAX_PATH_LENGTH = 260;
    // Drive, folder, name and extension are each at most this long.
    static constexpr std::uint32_t MAX_PART_LENGTH = 255;
    static constexpr std::uint32_t ALL_LEVELS = 0xFFFFFFFFu;

    NiPixelDataConverter() = default;
    ~NiPixelDataConverter() override = default;

    // What the file would give; false when no reader claims it or it cannot
    // be read. A null path is false at once.
    virtual bool QueryImageFile(const char* pcPath, NiPixelFormat& kFormat, bool& bMipmap,
                                std::uint32_t& uiWidth, std::uint32_t& uiHeight, std::uint32_t& uiFaces);
    // The destination (may be null) is reused when the reader accepts it; a
    // new image is the caller's. Null when no reader claims the file or it
    // cannot be opened or read.
    virtual NiPixelData* LoadImageFile(const char* pcPath, NiPixelData* pkOptDest);
    virtual bool CanConvert(const NiPixelFormat& kSource, const NiPixelFormat& kDest);
    // The source in the destination format: the target (when given and
    // suitable) or a new image; null when the conversion is not possible.
    virtual NiPixelData* Convert(NiPixelData& kSource, const NiPixelFormat& kDest, NiPixelData* pkOptTarget,
                                 bool bMipmap);

    NiPixelData* ReadImageFile(const char* pcPath, NiPixelData* pkOptDest) {
        return LoadImageFile(pcPath, pkOptDest);
    }
    // As Convert, except that with no target a source already in the
    // destination format (and with its mipmaps when they are wanted) is
    // handed back itself.
    NiPixelData* ConvertPixelData(NiPixelData& kSource, const NiPixelFormat& kDest, NiPixelData* pkOptTarget,
                                  bool bMipmap);

    // The name as the platform opens it: a new buffer of MAX_PATH_LENGTH
    // bytes (free with NiFree) holding a copy, since no platform subfolder is
    // configured. Null for null.
    static char* ConvertFilenameToPlatform(const char* pcName);
    static std::string ConvertFilenameToPlatformString(const char* pcName);
    static std::string MakePlatformFilename(const char* pcName) {
        return ConvertFilenameToPlatformString(pcName);
    }

    // The installed converter (counted).
    static NiPixelDataConverter* GetGlobal();
    static void SetGlobal(NiPixelDataConverter* pkConverter);
    static void ReleaseGlobal();

protected:
    // The extension (with its dot) of a path, or null when it has none.
    static const char* FindExtension(const char* pcPath);

    NiNifImageReader m_kNifReader;
};

using NiPixelDataConverterPtr = NiRefPtr<NiPixelDataConverter>;
// The name the scene and renderer code use for the same converter.
using NiImageConverter = NiPixelDataConverter;
using NiImageConverterPtr = NiPixelDataConverterPtr;
