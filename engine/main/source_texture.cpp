#include "engine/main/source_texture.h"

#include "engine/main/image/pixel_data_converter.h"
#include "engine/main/renderer.h"
#include "engine/main/stream.h"
#include "engine/main/stream_lock.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/file_search_path.h"
#include "engine/system/file_stream.h"
#include "engine/system/path.h"

#include <cstdio>
#include <cstring>
#include <string>

NiImplementRTTI(NiSourceTexture, NiTexture);
NiImplementCreateObject(NiSourceTexture);

bool NiSourceTexture::ms_bPrecache = true;

namespace ni_source_texture {

// The name in the engine's standard path form (cut to the longest path).
std::string StandardizedName(const char* pcName) {
    char acName[NI_MAX_PATH];
    std::snprintf(acName, sizeof(acName), "%s", pcName);
    NiStandardizePath(acName);
    return acName;
}

}  // namespace ni_source_texture

NiSourceTexture::~NiSourceTexture() {
    m_spPersistentSrcRendererData = nullptr;
    m_spSrcPixelData = nullptr;
}

NiSourceTexture* NiSourceTexture::Create(NiPixelData* pkPixelData, const FormatPrefs& kPrefs) {
    NiSourceTexture* pkTexture = new NiSourceTexture;
    pkTexture->m_kFormatPrefs = kPrefs;
    pkTexture->m_spSrcPixelData = pkPixelData;
    if (ms_bPrecache && !pkTexture->CreateRendererData()) {
        return DiscardRefused(pkTexture);
    }
    return pkTexture;
}

NiSourceTexture* NiSourceTexture::Create(const char* pcFilename, const FormatPrefs& kPrefs,
                                         bool bLoadDirectToRendererHint, bool bSrcRendererDataIsPersistent) {
    NiSourceTexture* pkTexture = new NiSourceTexture;
    pkTexture->m_kFormatPrefs = kPrefs;
    pkTexture->m_bLoadDirectToRendererHint = bLoadDirectToRendererHint;
    pkTexture->m_bSrcRendererDataIsPersistent = bSrcRendererDataIsPersistent;
    pkTexture->SetFilename(pcFilename);
    if (ms_bPrecache && !pkTexture->CreateRendererData()) {
        return DiscardRefused(pkTexture);
    }
    return pkTexture;
}

void NiSourceTexture::SetFilename(const char* pcFilename) {
    if (!pcFilename) {
        m_kFilename = nullptr;
        m_kPlatformFilename = nullptr;
        return;
    }
    std::string kName = ni_source_texture::StandardizedName(pcFilename);
    m_kFilename = kName.c_str();
    std::string kPlatform = NiPixelDataConverter::ConvertFilenameToPlatformString(kName.c_str());
    m_kPlatformFilename = kPlatform.c_str();
}

void NiSourceTexture::SetPlatformFilename(const NiSharedString& kName) {
    if (!kName.Exists()) {
        m_kPlatformFilename = nullptr;
        return;
    }
    m_kPlatformFilename = ni_source_texture::StandardizedName(kName.c_str()).c_str();
}

std::uint32_t NiSourceTexture::GetWidth() const {
    if (m_pkRendererData) {
        return m_pkRendererData->GetWidth();
    }
    if (m_spPersistentSrcRendererData) {
        return m_spPersistentSrcRendererData->GetLevelWidth(0);
    }
    return m_spSrcPixelData ? m_spSrcPixelData->GetWidth(0) : 0;
}

std::uint32_t NiSourceTexture::GetHeight() const {
    if (m_pkRendererData) {
        return m_pkRendererData->GetHeight();
    }
    if (m_spPersistentSrcRendererData) {
        return m_spPersistentSrcRendererData->GetLevelHeight(0);
    }
    return m_spSrcPixelData ? m_spSrcPixelData->GetHeight(0) : 0;
}

void NiSourceTexture::LoadFromFile() {
    if (!m_kFilename.Exists() || m_spSrcPixelData || m_spPersistentSrcRendererData) {
        return;
    }
    NiPixelDataConverter* pkConverter = NiPixelDataConverter::GetGlobal();
    if (pkConverter) {
        m_spSrcPixelData = pkConverter->LoadImageFile(m_kPlatformFilename, nullptr);
    }
}

void NiSourceTexture::ReleasePixelData() { m_spSrcPixelData = nullptr; }

bool NiSourceTexture::CreateRendererData() {
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (pkRenderer && !pkRenderer->CreateSourceTextureRendererData(this)) {
        return false;
    }
    if (m_pkRendererData && m_bStatic) {
        ReleasePixelData();
    }
    return true;
}

// ------------------------------------------------------------------ streaming

NiObject* NiSourceTexture::CreateClone(NiCloningProcess&) { return this; }

void NiSourceTexture::LoadBinary(NiStream& kStream) {
    // The stream may replace this record by a shared texture; the record
    // lives until its own load ends.
    NiSourceTexturePtr spHold = this;
    NiTexture::LoadBinary(kStream);
    std::uint8_t ucExternal = 0;
    NiStreamLoadBinary(kStream, ucExternal);
    if (kStream.GetFileVersion() >= NiStream::GetVersion(20, 1, 0, 1)) {
        kStream.LoadSharedString(m_kFilename);
    } else {
        kStream.LoadCString(m_kFilename);
    }
    kStream.SetNumberOfLinkIDs(1);
    kStream.ReadLinkID();
    if (kStream.HasLoadFailed()) {
        return;
    }
    if (m_kFilename.Exists()) {
        std::string kPlatform = NiPixelDataConverter::ConvertFilenameToPlatformString(m_kFilename);
        m_kPlatformFilename = kPlatform.c_str();
    }

    if (ucExternal) {
        NiFileSearchPath* pkSearch = kStream.GetSearchPath();
        char acPlatform[NI_MAX_PATH] = {};
        if (m_kPlatformFilename.Exists()) {
            std::snprintf(acPlatform, sizeof(acPlatform), "%s", m_kPlatformFilename.c_str());
            NiStandardizePath(acPlatform);
        }
        pkSearch->SetFilePath(acPlatform);
        pkSearch->Reset();
        char acCandidate[NI_MAX_PATH];
        bool bResolved = false;
        while (pkSearch->GetNextSearchPath(acCandidate, sizeof(acCandidate))) {
            NiTexture* pkShared = kStream.GetTexture(acCandidate, this);
            if (pkShared) {
                m_kPlatformFilename = acCandidate;
                if (pkShared != this) {
                    kStream.ReplaceCurrentObject(pkShared);
                }
                bResolved = true;
                break;
            }
        }
        if (!bResolved) {
            pkSearch->Reset();
            while (pkSearch->GetNextSearchPath(acCandidate, sizeof(acCandidate))) {
                if (NiFileStream::Access(acCandidate, NiFileStream::READ_ONLY)) {
                    m_kPlatformFilename = acCandidate;
                    kStream.SetTexture(acCandidate, this);
                    break;
                }
            }
        }
    } else if (m_kPlatformFilename.Exists()) {
        NiTexture* pkShared = kStream.GetTexture(m_kPlatformFilename, this);
        if (pkShared) {
            if (pkShared != this) {
                kStream.ReplaceCurrentObject(pkShared);
            }
        } else {
            kStream.SetTexture(m_kPlatformFilename, this);
        }
    }

    NiStreamLoadBinary(kStream, m_kFormatPrefs.m_ePixelLayout);
    NiStreamLoadBinary(kStream, m_kFormatPrefs.m_eMipMapped);
    NiStreamLoadBinary(kStream, m_kFormatPrefs.m_eAlphaFormat);
    NiStreamLoadBinary(kStream, m_bStatic);
    m_bLoadDirectToRendererHint = false;
    m_bSrcRendererDataIsPersistent = false;
    if (kStream.GetFileVersion() >= NiStream::GetVersion(10, 1, 0, 103)) {
        NiStreamLoadBinary(kStream, m_bLoadDirectToRendererHint);
    }
    if (kStream.GetFileVersion() >= NiStream::GetVersion(20, 2, 0, 4)) {
        NiStreamLoadBinary(kStream, m_bSrcRendererDataIsPersistent);
    }
}

void NiSourceTexture::LinkObject(NiStream& kStream) {
    NiTexture::LinkObject(kStream);
    std::uint32_t uiCount = kStream.GetNumberOfLinkIDs();
    if (uiCount == 0 || kStream.HasLoadFailed()) {
        return;
    }
    if (m_bSrcRendererDataIsPersistent && kStream.GetFileVersion() >= NiStream::GetVersion(20, 2, 0, 4)) {
        NiPersistentSrcTextureRendererData* pkData =
            kStream.GetLinkedObject<NiPersistentSrcTextureRendererData>();
        m_spPersistentSrcRendererData = pkData;
        m_spSrcPixelData = nullptr;
    } else {
        NiPixelData* pkData = kStream.GetLinkedObject<NiPixelData>();
        m_spSrcPixelData = pkData;
        m_spPersistentSrcRendererData = nullptr;
    }
}

void NiSourceTexture::AfterLink(NiStream&) {
    // Extra data of textures is kept as loaded.
    if (ms_bPrecache) {
        NiLockScope<NiTrackedCriticalSection> kScope(NiGetStreamLock());
        CreateRendererData();
    }
}

namespace ni_source_texture {
// The image object a record links to: persistent data when the flag says so,
// else the pixel data.
NiObject* LinkedImage(bool bPersistent, NiObject* pkPersistent, NiObject* pkPixels) {
    return bPersistent ? pkPersistent : pkPixels;
}
}  // namespace ni_source_texture

bool NiSourceTexture::RegisterStreamables(NiStream& kStream) {
    if (!NiTexture::RegisterStreamables(kStream)) {
        return false;
    }
    kStream.RegisterSaveString(m_kFilename);
    NiObject* pkImage = ni_source_texture::LinkedImage(m_bSrcRendererDataIsPersistent,
                                                       m_spPersistentSrcRendererData, m_spSrcPixelData);
    return pkImage ? pkImage->RegisterStreamables(kStream) : true;
}

void NiSourceTexture::SaveBinary(NiStream& kStream) {
    NiTexture::SaveBinary(kStream);
    NiObject* pkImage = ni_source_texture::LinkedImage(m_bSrcRendererDataIsPersistent,
                                                       m_spPersistentSrcRendererData, m_spSrcPixelData);
    NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(pkImage ? 0 : 1));
    kStream.SaveSharedString(m_kFilename);
    kStream.SaveLinkID(pkImage);
    NiStreamSaveBinary(kStream, m_kFormatPrefs.m_ePixelLayout);
    NiStreamSaveBinary(kStream, m_kFormatPrefs.m_eMipMapped);
    NiStreamSaveBinary(kStream, m_kFormatPrefs.m_eAlphaFormat);
    NiStreamSaveBinary(kStream, m_bStatic);
    NiStreamSaveBinary(kStream, m_bLoadDirectToRendererHint);
    NiStreamSaveBinary(kStream, m_bSrcRendererDataIsPersistent);
}

bool NiSourceTexture::IsEqual(NiObject* pkObject) {
    if (!NiTexture::IsEqual(pkObject)) {
        return false;
    }
    NiSourceTexture* pkOther = NiDynamicCast<NiSourceTexture>(pkObject);
    if (!pkOther || m_kFilename != pkOther->m_kFilename) {
        return false;
    }
    auto fnSame = [](NiObject* pkA, NiObject* pkB) {
        if (!pkA || !pkB) {
            return pkA == pkB;
        }
        return pkA->IsEqual(pkB);
    };
    return fnSame(m_spSrcPixelData, pkOther->m_spSrcPixelData) &&
           fnSame(m_spPersistentSrcRendererData, pkOther->m_spPersistentSrcRendererData) &&
           m_kFormatPrefs == pkOther->m_kFormatPrefs && m_bStatic == pkOther->m_bStatic &&
           m_bLoadDirectToRendererHint == pkOther->m_bLoadDirectToRendererHint &&
           m_bSrcRendererDataIsPersistent == pkOther->m_bSrcRendererDataIsPersistent;
}

void NiSourceTexture::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiTexture::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiSourceTexture::ms_RTTI.GetName()));
}
