#include "engine/main/image/full_pixel_data_converter.h"

#include "engine/main/image/bitmap_image_reader.h"
#include "engine/main/image/dds_image_reader.h"
#include "engine/main/image/sgi_image_reader.h"
#include "engine/main/image/targa_image_reader.h"
#include "engine/system/engine_log.h"
#include "engine/system/file_stream.h"
#include "engine/system/path.h"

#include <cstdio>
#include <cstring>

NiFullPixelDataConverter::NiFullPixelDataConverter() {
    AddImageReader(new NiBitmapImageReader);
    AddImageReader(new NiDdsImageReader);
    AddImageReader(new NiSgiImageReader);
    AddImageReader(new NiTargaImageReader);
    AddImageReader(new NiNifImageReader);
}

NiFullPixelDataConverter::~NiFullPixelDataConverter() {
    while (!m_kReaders.IsEmpty()) {
        NiImageFileReader* pkReader = m_kReaders.RemovePos(m_kReaders.GetHeadPos());
        delete pkReader;
    }
}

void NiFullPixelDataConverter::AddImageReader(NiImageFileReader* pkReader) { m_kReaders.AddTail(pkReader); }

bool NiFullPixelDataConverter::IsBasicAlphaFormat(const NiPixelFormat& kFormat) const {
    return kFormat == NiPixelFormat::PALA4 || kFormat == NiPixelFormat::PALA8 ||
           kFormat == NiPixelFormat::RGBA32;
}

bool NiFullPixelDataConverter::IsBasicOpaqueFormat(const NiPixelFormat& kFormat) const {
    return kFormat == NiPixelFormat::PAL4 || kFormat == NiPixelFormat::PAL8 ||
           kFormat == NiPixelFormat::RGB24;
}

bool NiFullPixelDataConverter::IsBasicFormat(const NiPixelFormat& kFormat) const {
    return IsBasicAlphaFormat(kFormat) || IsBasicOpaqueFormat(kFormat);
}

// ------------------------------------------------------------------- files

struct NiFullPixelDataConverter::FileRequest {
    NiPixelData* m_pkDest = nullptr;
    NiPixelData* m_pkResult = nullptr;
    NiPixelFormat m_kFormat;
    bool m_bMipmap = false;
    std::uint32_t m_uiWidth = 0;
    std::uint32_t m_uiHeight = 0;
    std::uint32_t m_uiFaces = 0;
};

bool NiFullPixelDataConverter::VisitReaders(const char* pcPath, FileAction eAction, FileRequest& kRequest) {
    if (!pcPath) {
        return false;
    }
    // A standardised copy of at most MAX_PATH_LENGTH - 1 characters whose
    // name parts each fit MAX_PART_LENGTH.
    std::size_t stLength = std::strlen(pcPath);
    if (stLength >= MAX_PATH_LENGTH) {
        NiEngineLog("image file: path of %zu characters", stLength);
        return false;
    }
    char acPath[MAX_PATH_LENGTH];
    std::memcpy(acPath, pcPath, stLength + 1);
    NiStandardizePath(acPath);
    const char* pcName = acPath;
    for (const char* pc = acPath; *pc; ++pc) {
        if (*pc == '\\' || *pc == ':') {
            pcName = pc + 1;
        }
    }
    const char* pcExtension = FindExtension(acPath);
    std::size_t stDir = static_cast<std::size_t>(pcName - acPath);
    std::size_t stBase = pcExtension ? static_cast<std::size_t>(pcExtension - pcName) : std::strlen(pcName);
    std::size_t stExt = pcExtension ? std::strlen(pcExtension) : 0;
    if (stDir > MAX_PART_LENGTH || stBase > MAX_PART_LENGTH || stExt > MAX_PART_LENGTH) {
        NiEngineLog("image file: a part of %s is too long", acPath);
        return false;
    }
    if (!pcExtension) {
        return false;
    }

    for (NiTListIterator kPos = m_kReaders.GetHeadPos(); kPos; kPos = m_kReaders.GetNextPos(kPos)) {
        NiImageFileReader* pkReader = m_kReaders.Get(kPos);
        if (!pkReader || !pkReader->CanReadExtension(pcExtension)) {
            continue;
        }
        NiBinaryStream* pkFile =
            NiFileStream::Open(acPath, NiFileStream::READ_ONLY, NiStream::FILE_BUFFER_SIZE);
        if (!pkFile || !pkFile->IsUsable()) {
            delete pkFile;
            return false;
        }
        bool bDone = false;
        switch (eAction) {
            case ACTION_LOAD:
                kRequest.m_pkResult = pkReader->ReadImage(*pkFile, kRequest.m_pkDest);
                bDone = kRequest.m_pkResult != nullptr;
                break;
            case ACTION_QUERY:
                bDone = pkReader->ReadImageHeader(*pkFile, kRequest.m_uiWidth, kRequest.m_uiHeight,
                                                  kRequest.m_kFormat, kRequest.m_bMipmap, kRequest.m_uiFaces);
                break;
            case ACTION_CAN_LOAD:
                bDone = true;
                break;
        }
        delete pkFile;
        if (bDone) {
            return true;
        }
    }
    return false;
}

bool NiFullPixelDataConverter::QueryImageFile(const char* pcPath, NiPixelFormat& kFormat, bool& bMipmap,
                                              std::uint32_t& uiWidth, std::uint32_t& uiHeight,
                                              std::uint32_t& uiFaces) {
    FileRequest kRequest;
    if (!VisitReaders(pcPath, ACTION_QUERY, kRequest)) {
        return false;
    }
    kFormat = kRequest.m_kFormat;
    bMipmap = kRequest.m_bMipmap;
    uiWidth = kRequest.m_uiWidth;
    uiHeight = kRequest.m_uiHeight;
    uiFaces = kRequest.m_uiFaces;
    return true;
}

NiPixelData* NiFullPixelDataConverter::LoadImageFile(const char* pcPath, NiPixelData* pkOptDest) {
    FileRequest kRequest;
    kRequest.m_pkDest = pkOptDest;
    return VisitReaders(pcPath, ACTION_LOAD, kRequest) ? kRequest.m_pkResult : nullptr;
}

bool NiFullPixelDataConverter::CanLoadImageFile(const char* pcPath) {
    FileRequest kRequest;
    return VisitReaders(pcPath, ACTION_CAN_LOAD, kRequest);
}

NiPixelData* NiFullPixelDataConverter::LoadMipmapChain(const char* const* ppcPaths, std::uint32_t uiCount,
                                                       NiPixelData* pkOptFirstLevel) {
    if (!ppcPaths || !ppcPaths[0] || uiCount == 0) {
        return nullptr;
    }
    NiPixelFormat kFormat;
    bool bMipmap = false;
    std::uint32_t uiWidth = 0;
    std::uint32_t uiHeight = 0;
    std::uint32_t uiFaces = 0;
    if (!QueryImageFile(ppcPaths[0], kFormat, bMipmap, uiWidth, uiHeight, uiFaces) || uiFaces != 1) {
        return nullptr;
    }
    std::uint64_t uiFaceSize = 0;
    std::uint64_t uiTotal = 0;
    if (uiCount > NiPixelData::GetFullChainLevels(uiWidth, uiHeight) ||
        !NiPixelData::ComputeSizes(uiWidth, uiHeight, kFormat, uiCount, 1, uiFaceSize, uiTotal)) {
        NiEngineLog("mipmap chain: %u levels for %u by %u pixels", uiCount, uiWidth, uiHeight);
        return nullptr;
    }
    NiNewPixelData kNew;
    NiPixelData* pkChain = new NiPixelData(uiWidth, uiHeight, kFormat, uiCount, 1);
    kNew.Adopt(pkChain);
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        if (!ppcPaths[i]) {
            return nullptr;
        }
        NiPixelDataPtr spLoaded;
        NiPixelData* pkLevel = nullptr;
        if (i == 0 && pkOptFirstLevel) {
            pkLevel = pkOptFirstLevel;
        } else {
            spLoaded = LoadImageFile(ppcPaths[i], nullptr);
            pkLevel = spLoaded;
        }
        // Every file must be the level its place in the chain asks for.
        if (!pkLevel || pkLevel->GetLevelCount() == 0 ||
            pkLevel->GetSizeInBytes(0) != pkChain->GetSizeInBytes(i) || pkLevel->GetFormat() != kFormat) {
            NiEngineLog("mipmap chain: file %u does not fit level %u", i, i);
            return nullptr;
        }
        std::memcpy(pkChain->GetPixels(i, 0), pkLevel->GetPixels(0, 0), pkChain->GetSizeInBytes(i));
        if (i == 0 && kFormat.IsPalettized()) {
            pkChain->SetPalette(pkLevel->GetPalette());
        }
    }
    return kNew.Release();
}
