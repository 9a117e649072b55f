// The client's converter: readers for BMP, DDS, SGI, TGA and engine image
// files (searched in that order), conversions between the palettized, 16-,
// 24- and 32-bit colour and bump formats, DXT decompression on the way,
// mipmap chains, bump maps from height maps and the choice of a device
// format from a texture's preferences.
#pragma once

#include "engine/main/image/pixel_data_converter.h"
#include "engine/main/texture.h"
#include "engine/main/tpointer_list.h"

#include <cstdint>

class NiImageFileReader;

class NiFullPixelDataConverter : public NiPixelDataConverter {
public:
    NiFullPixelDataConverter();
    ~NiFullPixelDataConverter() override;

    bool QueryImageFile(const char* pcPath, NiPixelFormat& kFormat, bool& bMipmap, std::uint32_t& uiWidth,
                        std::uint32_t& uiHeight, std::uint32_t& uiFaces) override;
    NiPixelData* LoadImageFile(const char* pcPath, NiPixelData* pkOptDest) override;
    bool CanConvert(const NiPixelFormat& kSource, const NiPixelFormat& kDest) override;
    NiPixelData* Convert(NiPixelData& kSource, const NiPixelFormat& kDest, NiPixelData* pkOptTarget,
                         bool bMipmap) override;

    // True when a reader claims the extension and the file opens.
    virtual bool CanLoadImageFile(const char* pcPath);
    virtual bool IsBasicFormat(const NiPixelFormat& kFormat) const;
    virtual bool IsBasicAlphaFormat(const NiPixelFormat& kFormat) const;
    virtual bool IsBasicOpaqueFormat(const NiPixelFormat& kFormat) const;
    // The rest of the chain from level 0 by box filtering, in RGB24 or
    // RGBA32; null for other source formats.
    virtual NiPixelData* BuildMipmaps(NiPixelData& kSource, NiPixelData* pkOptTarget);
    // One image whose level i comes from file i (all of one format, each
    // level the size its place in the chain gives).
    virtual NiPixelData* LoadMipmapChain(const char* const* ppcPaths, std::uint32_t uiCount,
                                         NiPixelData* pkOptFirstLevel);
    // Converts the source's levels (ALL_LEVELS: every level of the target)
    // into the target, which has the same level-0 size and face count.
    virtual bool ConvertInto(NiPixelData& kTarget, const NiPixelData& kSource, std::uint32_t uiLevel);
    // Per-pixel height differences of the first byte of every pixel.
    virtual NiPixelData* HeightMapToBumpMap(const NiPixelData& kSource, const NiPixelFormat& kDest);
    // Appends at the end of the search order; the converter owns the reader.
    virtual void AddImageReader(NiImageFileReader* pkReader);
    // The device format for a texture: renderer kind 0 keeps the reference
    // format, kinds 4, 5 and 6 have tables of their own, other kinds give
    // null. A predefined format, the reference itself, or null.
    virtual const NiPixelFormat* ChooseFormat(std::uint32_t uiKind, const NiTexture::FormatPrefs& kPrefs,
                                              const NiPixelFormat& kImage, const NiPixelFormat& kReference);
    virtual NiPixelData* ConvertToChosenFormat(std::uint32_t uiKind, const NiTexture::FormatPrefs& kPrefs,
                                               NiPixelData& kImage, const NiPixelFormat& kReference);
    const NiTPointerList<NiImageFileReader*>& GetImageReaders() const { return m_kReaders; }

    // DXT1, DXT3 or DXT5 pixels as RGBA32 (all levels and faces); null for
    // other formats.
    static NiPixelData* DecompressBlocks(const NiPixelData& kSource);

protected:
    virtual const NiPixelFormat* ChooseFormatKind6(const NiTexture::FormatPrefs& kPrefs,
                                                   const NiPixelFormat& kImage,
                                                   const NiPixelFormat& kReference);
    virtual const NiPixelFormat* ChooseFormatKind4(const NiTexture::FormatPrefs& kPrefs,
                                                   const NiPixelFormat& kImage,
                                                   const NiPixelFormat& kReference);
    virtual const NiPixelFormat* ChooseFormatKind5(const NiTexture::FormatPrefs& kPrefs,
                                                   const NiPixelFormat& kImage,
                                                   const NiPixelFormat& kReference);

private:
    // What to do with the path's file at a claiming reader.
    enum FileAction { ACTION_LOAD, ACTION_QUERY, ACTION_CAN_LOAD };
    struct FileRequest;
    bool VisitReaders(const char* pcPath, FileAction eAction, FileRequest& kRequest);

    NiTPointerList<NiImageFileReader*> m_kReaders;
};
