#include "engine/main/source_cube_map.h"

#include "engine/main/image/pixel_data_converter.h"
#include "engine/main/renderer.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/engine_log.h"
#include "engine/system/path.h"

#include <cstdio>
#include <cstring>

NiImplementRTTI(NiSourceCubeMap, NiSourceTexture);
NiImplementCreateObject(NiSourceCubeMap);

namespace ni_source_cube_map {

// The cube map layout before this version named or linked each face.
constexpr std::uint32_t SINGLE_IMAGE_VERSION = NiStream::GetVersion(10, 3, 0, 6);

NiPixelData* ReadFaceFile(const NiSharedString& kName) {
    NiPixelDataConverter* pkConverter = NiPixelDataConverter::GetGlobal();
    if (!kName.Exists() || !pkConverter) {
        return nullptr;
    }
    char acName[NI_MAX_PATH];
    std::snprintf(acName, sizeof(acName), "%s", kName.c_str());
    NiStandardizePath(acName);
    std::string kPlatform = NiPixelDataConverter::ConvertFilenameToPlatformString(acName);
    return pkConverter->LoadImageFile(kPlatform.c_str(), nullptr);
}

}  // namespace ni_source_cube_map

NiSourceCubeMap::~NiSourceCubeMap() { m_spPersistentSrcRendererData = nullptr; }

NiSourceCubeMap* NiSourceCubeMap::Create(const char* pcFilename, NiRenderer* pkRenderer,
                                         const FormatPrefs& kPrefs) {
    NiSourceCubeMap* pkCubeMap = new NiSourceCubeMap;
    pkCubeMap->m_kFormatPrefs = kPrefs;
    pkCubeMap->SetFilename(pcFilename);
    if (!GetPrecache()) {
        return pkCubeMap;
    }
    pkCubeMap->LoadFromFile();
    if (pkRenderer && !pkRenderer->CreateSourceCubeMapRendererData(pkCubeMap)) {
        return DiscardRefused(pkCubeMap);
    }
    return pkCubeMap;
}

NiPixelData* NiSourceCubeMap::CombineFaces(NiPixelData* const* ppkFaces) {
    const NiPixelData* pkFirst = ppkFaces[0];
    if (!pkFirst || pkFirst->GetLevelCount() == 0) {
        return nullptr;
    }
    for (std::uint32_t f = 0; f < FACE_NUM; ++f) {
        const NiPixelData* pkFace = ppkFaces[f];
        if (!pkFace || pkFace->GetWidth(0) != pkFirst->GetWidth(0) ||
            pkFace->GetHeight(0) != pkFirst->GetHeight(0) || !(pkFace->GetFormat() == pkFirst->GetFormat()) ||
            pkFace->GetLevelCount() != pkFirst->GetLevelCount() || pkFace->GetFaceCount() == 0) {
            return nullptr;
        }
    }
    NiPixelData* pkCube = new NiPixelData(pkFirst->GetWidth(0), pkFirst->GetHeight(0), pkFirst->GetFormat(),
                                          pkFirst->GetLevelCount(), FACE_NUM);
    pkCube->SetPalette(pkFirst->GetPalette());
    for (std::uint32_t f = 0; f < FACE_NUM; ++f) {
        for (std::uint32_t l = 0; l < pkFirst->GetLevelCount(); ++l) {
            // Same size, format and level count: every level has the same
            // byte count in both images.
            std::memcpy(pkCube->GetPixels(l, f), ppkFaces[f]->GetPixels(l, 0), pkCube->GetSizeInBytes(l));
        }
    }
    return pkCube;
}

void NiSourceCubeMap::LoadFromFile() {
    if (m_spSrcPixelData || !m_kPlatformFilename.Exists()) {
        return;
    }
    NiPixelDataConverter* pkConverter = NiPixelDataConverter::GetGlobal();
    if (!pkConverter) {
        return;
    }
    NiPixelDataPtr spImage = pkConverter->LoadImageFile(m_kPlatformFilename, nullptr);
    if (!spImage) {
        return;
    }
    if (spImage->GetFaceCount() != FACE_NUM) {
        NiEngineLog("NiSourceCubeMap: %s has %u faces, not %u", m_kPlatformFilename.c_str(),
                    spImage->GetFaceCount(), FACE_NUM);
        return;
    }
    m_spSrcPixelData = spImage;
}

void NiSourceCubeMap::ReleasePixelData() { m_spSrcPixelData = nullptr; }

bool NiSourceCubeMap::CreateRendererData() {
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    return pkRenderer ? pkRenderer->CreateSourceCubeMapRendererData(this) : true;
}

// ------------------------------------------------------------------ streaming

void NiSourceCubeMap::LoadBinary(NiStream& kStream) {
    if (kStream.GetFileVersion() >= ni_source_cube_map::SINGLE_IMAGE_VERSION) {
        NiSourceTexture::LoadBinary(kStream);
    } else {
        LoadOldBinary(kStream);
    }
}

void NiSourceCubeMap::LoadOldBinary(NiStream& kStream) {
    NiTexture::LoadBinary(kStream);
    std::uint8_t ucExternal = 0;
    NiStreamLoadBinary(kStream, ucExternal);
    NiSharedString akNames[FACE_NUM];
    for (NiSharedString& kName : akNames) {
        kStream.LoadCString(kName);
    }
    kStream.SetNumberOfLinkIDs(FACE_NUM);
    for (std::uint32_t f = 0; f < FACE_NUM; ++f) {
        kStream.ReadLinkID();
    }
    NiStreamLoadBinary(kStream, m_kFormatPrefs.m_ePixelLayout);
    NiStreamLoadBinary(kStream, m_kFormatPrefs.m_eMipMapped);
    NiStreamLoadBinary(kStream, m_kFormatPrefs.m_eAlphaFormat);
    NiStreamLoadBinary(kStream, m_bStatic);
    m_bLoadDirectToRendererHint = false;
    m_bSrcRendererDataIsPersistent = false;
    if (kStream.HasLoadFailed() || !ucExternal) {
        return;
    }
    // A missing or unreadable face file leaves that face without pixels, and
    // then the cube without an image.
    NiPixelDataPtr aspFaces[FACE_NUM];
    NiPixelData* apkFaces[FACE_NUM];
    for (std::uint32_t f = 0; f < FACE_NUM; ++f) {
        aspFaces[f] = ni_source_cube_map::ReadFaceFile(akNames[f]);
        apkFaces[f] = aspFaces[f];
    }
    m_spSrcPixelData = CombineFaces(apkFaces);
    if (!m_spSrcPixelData) {
        NiEngineLog("NiSourceCubeMap: face files missing or of different sizes, formats or levels");
    }
}

void NiSourceCubeMap::LinkObject(NiStream& kStream) {
    if (kStream.GetFileVersion() < ni_source_cube_map::SINGLE_IMAGE_VERSION) {
        LinkOldObject(kStream);
        return;
    }
    NiSourceTexture::LinkObject(kStream);
    if (kStream.HasLoadFailed()) {
        return;
    }
    // A cube map's image holds six faces.
    if (m_spSrcPixelData && m_spSrcPixelData->GetFaceCount() != FACE_NUM) {
        kStream.SetLoadFailed("cube map with an image of %u faces", m_spSrcPixelData->GetFaceCount());
        m_spSrcPixelData = nullptr;
    } else if (m_spPersistentSrcRendererData && m_spPersistentSrcRendererData->GetNumFaces() != FACE_NUM) {
        kStream.SetLoadFailed("cube map with persistent data of %u faces",
                              m_spPersistentSrcRendererData->GetNumFaces());
        m_spPersistentSrcRendererData = nullptr;
    }
}

void NiSourceCubeMap::LinkOldObject(NiStream& kStream) {
    NiTexture::LinkObject(kStream);
    std::uint32_t uiCount = kStream.GetNumberOfLinkIDs();
    if (uiCount != FACE_NUM || kStream.HasLoadFailed()) {
        return;
    }
    NiPixelDataPtr aspFaces[FACE_NUM];
    NiPixelData* apkFaces[FACE_NUM];
    bool bAnyFace = false;
    for (std::uint32_t f = 0; f < FACE_NUM; ++f) {
        aspFaces[f] = kStream.GetLinkedObject<NiPixelData>();
        apkFaces[f] = aspFaces[f];
        bAnyFace = bAnyFace || apkFaces[f];
    }
    if (kStream.HasLoadFailed() || !bAnyFace || m_spSrcPixelData) {
        return;
    }
    m_spSrcPixelData = CombineFaces(apkFaces);
    if (!m_spSrcPixelData) {
        kStream.SetLoadFailed("cube map faces missing or of different sizes, formats or levels");
    }
}

void NiSourceCubeMap::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiSourceTexture::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiSourceCubeMap::ms_RTTI.GetName()));
}
