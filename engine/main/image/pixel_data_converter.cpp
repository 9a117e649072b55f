#include "engine/main/image/pixel_data_converter.h"

#include "engine/system/file_stream.h"
#include "engine/system/raw_alloc.h"

#include <algorithm>
#include <cstring>

namespace ni_pixel_data_converter {
NiPixelDataConverter* g_pkGlobal = nullptr;
}  // namespace ni_pixel_data_converter

NiPixelDataConverter* NiPixelDataConverter::GetGlobal() { return ni_pixel_data_converter::g_pkGlobal; }

void NiPixelDataConverter::SetGlobal(NiPixelDataConverter* pkConverter) {
    NiPixelDataConverter*& pkGlobal = ni_pixel_data_converter::g_pkGlobal;
    if (pkGlobal == pkConverter) {
        return;
    }
    if (pkConverter) {
        pkConverter->IncRefCount();
    }
    NiPixelDataConverter* pkOld = pkGlobal;
    pkGlobal = pkConverter;
    if (pkOld) {
        pkOld->DecRefCount();
    }
}

void NiPixelDataConverter::ReleaseGlobal() { SetGlobal(nullptr); }

const char* NiPixelDataConverter::FindExtension(const char* pcPath) {
    const char* pcDot = nullptr;
    for (const char* pc = pcPath; *pc; ++pc) {
        if (*pc == '.') {
            pcDot = pc;
        } else if (*pc == '\\' || *pc == '/' || *pc == ':') {
            pcDot = nullptr;
        }
    }
    return pcDot;
}

char* NiPixelDataConverter::ConvertFilenameToPlatform(const char* pcName) {
    if (!pcName) {
        return nullptr;
    }
    char* pcResult = static_cast<char*>(NiMalloc(MAX_PATH_LENGTH));
    if (!pcResult) {
        return nullptr;
    }
    std::size_t stLength = std::min<std::size_t>(std::strlen(pcName), MAX_PATH_LENGTH - 1);
    std::memcpy(pcResult, pcName, stLength);
    pcResult[stLength] = '\0';
    return pcResult;
}

std::string NiPixelDataConverter::ConvertFilenameToPlatformString(const char* pcName) {
    return pcName ? std::string(pcName) : std::string();
}

// The basic converter reads engine image files only, from the path as given.
bool NiPixelDataConverter::QueryImageFile(const char* pcPath, NiPixelFormat& kFormat, bool& bMipmap,
                                          std::uint32_t& uiWidth, std::uint32_t& uiHeight,
                                          std::uint32_t& uiFaces) {
    if (!pcPath) {
        return false;
    }
    if (!m_kNifReader.CanReadExtension(FindExtension(pcPath))) {
        return false;
    }
    NiBinaryStream* pkFile = NiFileStream::Open(pcPath, NiFileStream::READ_ONLY);
    if (!pkFile || !pkFile->IsUsable()) {
        delete pkFile;
        return false;
    }
    bool bResult = m_kNifReader.ReadImageHeader(*pkFile, uiWidth, uiHeight, kFormat, bMipmap, uiFaces);
    delete pkFile;
    return bResult;
}

NiPixelData* NiPixelDataConverter::LoadImageFile(const char* pcPath, NiPixelData* pkOptDest) {
    if (!pcPath || !m_kNifReader.CanReadExtension(FindExtension(pcPath))) {
        return nullptr;
    }
    NiBinaryStream* pkFile = NiFileStream::Open(pcPath, NiFileStream::READ_ONLY);
    if (!pkFile || !pkFile->IsUsable()) {
        delete pkFile;
        return nullptr;
    }
    NiPixelData* pkResult = m_kNifReader.ReadImage(*pkFile, pkOptDest);
    delete pkFile;
    return pkResult;
}

bool NiPixelDataConverter::CanConvert(const NiPixelFormat& kSource, const NiPixelFormat& kDest) {
    return kSource == kDest;
}

NiPixelData* NiPixelDataConverter::Convert(NiPixelData& kSource, const NiPixelFormat& kDest,
                                           NiPixelData* pkOptTarget, bool) {
    if (kSource.GetFormat() != kDest) {
        return nullptr;
    }
    if (pkOptTarget) {
        if (pkOptTarget == &kSource) {
            return pkOptTarget;
        }
        if (pkOptTarget->GetLevelCount() > 0 && kSource.GetLevelCount() > 0 &&
            pkOptTarget->GetWidth(0) == kSource.GetWidth(0) &&
            pkOptTarget->GetHeight(0) == kSource.GetHeight(0) && pkOptTarget->GetFormat() == kDest &&
            pkOptTarget->GetLevelCount() <= kSource.GetLevelCount()) {
            std::uint32_t uiFaces = std::min(pkOptTarget->GetFaceCount(), kSource.GetFaceCount());
            for (std::uint32_t f = 0; f < uiFaces; ++f) {
                for (std::uint32_t l = 0; l < pkOptTarget->GetLevelCount(); ++l) {
                    std::memcpy(pkOptTarget->GetPixels(l, f), kSource.GetPixels(l, f),
                                std::min(pkOptTarget->GetSizeInBytes(l), kSource.GetSizeInBytes(l)));
                }
            }
            if (NiPalette* pkPalette = kSource.GetPalette()) {
                if (pkOptTarget->GetPalette()) {
                    *pkOptTarget->GetPalette() = *pkPalette;
                } else {
                    pkOptTarget->SetPalette(new NiPalette(*pkPalette));
                }
            }
            pkOptTarget->MarkAsChanged();
            return pkOptTarget;
        }
    }
    return new NiPixelData(kSource);
}

NiPixelData* NiPixelDataConverter::ConvertPixelData(NiPixelData& kSource, const NiPixelFormat& kDest,
                                                    NiPixelData* pkOptTarget, bool bMipmap) {
    if (!pkOptTarget && kSource.GetFormat() == kDest && (!bMipmap || kSource.GetLevelCount() > 1)) {
        return &kSource;
    }
    return Convert(kSource, kDest, pkOptTarget, bMipmap);
}
