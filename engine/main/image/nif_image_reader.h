// Engine image files (".nif"): an engine object file whose one top-level
// object is pixel data. The image stays held by the reader's own stream
// until its next read.
#pragma once

#include "engine/main/image/image_file_reader.h"
#include "engine/main/stream.h"

#include <cstdint>

class NiNifImageReader : public NiImageFileReader {
public:
    bool CanReadExtension(const char* pcExtension) const override;
    // The destination is not used.
    NiPixelData* ReadImage(NiBinaryStream& kStream, NiPixelData* pkOptDest) override;
    bool ReadImageHeader(NiBinaryStream& kStream, std::uint32_t& uiWidth, std::uint32_t& uiHeight,
                         NiPixelFormat& kFormat, bool& bMipmap, std::uint32_t& uiFaces) override;

private:
    NiStream m_kStream;
};
