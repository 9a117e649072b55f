// The DDS file layout: a "DDS " magic, a 124-byte header with a 32-byte pixel
// format, then every level of every face (or every slice of every level of a
// volume), largest first. Read and written here for the D3DX stand-in and
// for the tests and seeds that make DDS files.
#pragma once

#include "platform/d3d9/d3d9_types.h"

#include <cstddef>
#include <vector>

namespace d3d9 {

// Largest side a DDS image may declare.
constexpr UINT D3DX_MAX_IMAGE_SIDE = 16384;

struct DDSImage {
    D3DRESOURCETYPE eType = D3DRTYPE_TEXTURE;  // TEXTURE, CUBETEXTURE or VOLUMETEXTURE
    D3DFORMAT eFormat = D3DFMT_UNKNOWN;
    UINT uiWidth = 0;
    UINT uiHeight = 0;
    UINT uiDepth = 1;
    UINT uiLevels = 1;
    // Byte offset of the pixels after the header, and their total size.
    std::size_t uiDataOffset = 0;
    std::size_t uiDataSize = 0;
};

// Bytes of one level (all slices of a volume level) of an image.
std::uint64_t DDSLevelBytes(const DDSImage& kImage, UINT uiLevel);
// Bytes of all levels of one face.
std::uint64_t DDSFaceBytes(const DDSImage& kImage);

// Reads the header; false for anything that is not a whole DDS image of a
// format the stand-in knows.
bool ReadDDSHeader(const std::uint8_t* pucData, std::size_t uiSize, DDSImage& kImage);
// A DDS file with the image's header and the given pixel bytes (which must
// be the faces' bytes in order); empty for a format DDS cannot describe.
std::vector<std::uint8_t> WriteDDS(const DDSImage& kImage, const std::vector<std::uint8_t>& kPixels);

}  // namespace d3d9
