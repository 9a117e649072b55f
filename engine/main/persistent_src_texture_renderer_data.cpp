#include "engine/main/persistent_src_texture_renderer_data.h"

#include "engine/main/image/pixel_data.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <cstring>
#include <new>

NiImplementRTTI(NiPersistentSrcTextureRendererData, NiObject);
NiImplementCreateObject(NiPersistentSrcTextureRendererData);

NiPersistentSrcTextureRendererData::~NiPersistentSrcTextureRendererData() {
    m_spPalette = nullptr;
    FreeData();
}

void NiPersistentSrcTextureRendererData::AllocateData(std::uint32_t uiLevels, std::uint32_t uiFaces,
                                                      std::uint32_t uiFaceSize) {
    std::uint64_t uiPixelBytes =
        std::uint64_t{uiFaces} * ((std::uint64_t{uiFaceSize} + 3) & ~std::uint64_t{3});
    std::uint64_t uiBytes = uiPixelBytes + 12 * std::uint64_t{uiLevels} + 4;
    if (uiBytes > NiPixelData::MAX_TOTAL_BYTES + 12 * 16 + 4) {
        throw std::bad_alloc();
    }
    m_pucPixels = static_cast<std::uint8_t*>(NiMalloc(static_cast<std::size_t>(uiBytes)));
    if (!m_pucPixels) {
        throw std::bad_alloc();
    }
    std::memset(m_pucPixels, 0, static_cast<std::size_t>(uiBytes));
    m_puiWidth = reinterpret_cast<std::uint32_t*>(m_pucPixels + uiPixelBytes);
    m_puiHeight = m_puiWidth + uiLevels;
    m_puiOffsetInBytes = m_puiHeight + uiLevels;
    m_puiOffsetInBytes[uiLevels] = uiFaceSize;
    m_uiMipmapLevels = uiLevels;
    m_uiNumFaces = uiFaces;
}

void NiPersistentSrcTextureRendererData::FreeData() {
    NiFree(m_pucPixels);
    m_pucPixels = nullptr;
    m_puiWidth = nullptr;
    m_puiHeight = nullptr;
    m_puiOffsetInBytes = nullptr;
}

void NiPersistentSrcTextureRendererData::RestoreCreateFunction() {
    NiStream::UnregisterLoader(ms_RTTI.GetName());
    NiStream::RegisterLoader(ms_RTTI.GetName(), &NiPersistentSrcTextureRendererData::CreateObject);
}

const char* NiPersistentSrcTextureRendererData::GetPlatformText(std::uint32_t uiPlatform) {
    switch (uiPlatform) {
        case NI_ANY:
            return "NI_ANY - Generic (default)";
        case NI_XENON:
            return "NI_XENON";
        case NI_PS3:
            return "NI_PS3";
        case NI_DX9:
            return "NI_DX9";
        default:
            return "UNKNOWN!";
    }
}

std::uint8_t* NiPersistentSrcTextureRendererData::GetPixels(std::uint32_t uiLevel, std::uint32_t uiFace) {
    if (!m_pucPixels || uiLevel >= m_uiMipmapLevels || uiFace >= m_uiNumFaces) {
        return nullptr;
    }
    return m_pucPixels + std::size_t{uiFace} * GetFaceSize() + m_puiOffsetInBytes[uiLevel];
}

const std::uint8_t* NiPersistentSrcTextureRendererData::GetPixels(std::uint32_t uiLevel,
                                                                  std::uint32_t uiFace) const {
    return const_cast<NiPersistentSrcTextureRendererData*>(this)->GetPixels(uiLevel, uiFace);
}

std::uint32_t NiPersistentSrcTextureRendererData::GetLevelWidth(std::uint32_t uiLevel) const {
    return m_puiWidth && uiLevel < m_uiMipmapLevels ? m_puiWidth[uiLevel] : 0;
}

std::uint32_t NiPersistentSrcTextureRendererData::GetLevelHeight(std::uint32_t uiLevel) const {
    return m_puiHeight && uiLevel < m_uiMipmapLevels ? m_puiHeight[uiLevel] : 0;
}

std::uint32_t NiPersistentSrcTextureRendererData::GetLevelOffset(std::uint32_t uiLevel) const {
    return m_puiOffsetInBytes && uiLevel <= m_uiMipmapLevels ? m_puiOffsetInBytes[uiLevel] : 0;
}

NiObject* NiPersistentSrcTextureRendererData::CreateClone(NiCloningProcess&) { return this; }

// ------------------------------------------------------------------ streaming

void NiPersistentSrcTextureRendererData::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    m_kPixelFormat.LoadBinary(kStream);
    kStream.ReadLinkID();
    std::uint32_t uiLevels = 0;
    std::uint32_t uiStride = 0;
    NiStreamLoadBinary(kStream, uiLevels);
    NiStreamLoadBinary(kStream, uiStride);
    if (kStream.HasLoadFailed()) {
        return;
    }
    if (uiLevels > MAX_LEVELS) {
        kStream.SetLoadFailed("persistent texture data with %u mipmap levels", uiLevels);
        return;
    }
    std::uint32_t auiWidths[MAX_LEVELS + 1] = {};
    std::uint32_t auiHeights[MAX_LEVELS + 1] = {};
    std::uint32_t auiOffsets[MAX_LEVELS + 1] = {};
    for (std::uint32_t l = 0; l < uiLevels; ++l) {
        NiStreamLoadBinary(kStream, auiWidths[l]);
        NiStreamLoadBinary(kStream, auiHeights[l]);
        NiStreamLoadBinary(kStream, auiOffsets[l]);
    }
    NiStreamLoadBinary(kStream, auiOffsets[uiLevels]);
    std::uint32_t uiFaceSize = auiOffsets[uiLevels];
    std::uint32_t uiPad = uiFaceSize;
    if (kStream.GetFileVersion() >= NiStream::GetVersion(20, 2, 0, 6)) {
        NiStreamLoadBinary(kStream, uiPad);
    }
    std::uint32_t uiFaces = 0;
    std::uint32_t uiPlatform = 0;
    NiStreamLoadBinary(kStream, uiFaces);
    NiStreamLoadBinary(kStream, uiPlatform);
    if (kStream.HasLoadFailed()) {
        return;
    }

    // Every level must lie inside the face, in order, so that a level's
    // pixels can be found from its offset.
    for (std::uint32_t l = 0; l < uiLevels; ++l) {
        if (auiOffsets[l] > auiOffsets[l + 1]) {
            kStream.SetLoadFailed("persistent texture data level %u at %u past the next level at %u", l,
                                  auiOffsets[l], auiOffsets[l + 1]);
            return;
        }
    }
    if (uiFaces != 1 && uiFaces != MAX_FACES) {
        kStream.SetLoadFailed("persistent texture data with %u faces", uiFaces);
        return;
    }
    std::uint64_t uiTotal = std::uint64_t{uiFaceSize} * uiFaces;
    if (uiTotal > NiPixelData::MAX_TOTAL_BYTES) {
        kStream.SetLoadFailed("persistent texture data of %llu bytes",
                              static_cast<unsigned long long>(uiTotal));
        return;
    }
    if (!kStream.CheckBytesLeft(uiTotal)) {
        return;
    }

    FreeData();
    AllocateData(uiLevels, uiFaces, uiFaceSize);
    std::memcpy(m_puiWidth, auiWidths, sizeof(std::uint32_t) * uiLevels);
    std::memcpy(m_puiHeight, auiHeights, sizeof(std::uint32_t) * uiLevels);
    std::memcpy(m_puiOffsetInBytes, auiOffsets, sizeof(std::uint32_t) * (uiLevels + 1));
    m_uiPixelStride = uiStride;
    m_uiPadOffsetInBytes = uiPad;
    m_eTargetPlatform = uiPlatform;
    if (uiTotal) {
        kStream.ReadValues(m_pucPixels, static_cast<std::uint32_t>(uiTotal), 1);
    }
}

void NiPersistentSrcTextureRendererData::LinkObject(NiStream& kStream) {
    NiObject::LinkObject(kStream);
    NiPalette* pkPalette = kStream.GetLinkedObject<NiPalette>();
    if (kStream.HasLoadFailed()) {
        return;
    }
    m_spPalette = pkPalette;
}

bool NiPersistentSrcTextureRendererData::RegisterStreamables(NiStream& kStream) {
    if (!NiObject::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_spPalette) {
        m_spPalette->RegisterStreamables(kStream);
    }
    return true;
}

void NiPersistentSrcTextureRendererData::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    m_kPixelFormat.SaveBinary(kStream);
    kStream.SaveLinkID(m_spPalette);
    NiStreamSaveBinary(kStream, m_uiMipmapLevels);
    NiStreamSaveBinary(kStream, m_uiPixelStride);
    for (std::uint32_t l = 0; l < m_uiMipmapLevels; ++l) {
        NiStreamSaveBinary(kStream, m_puiWidth[l]);
        NiStreamSaveBinary(kStream, m_puiHeight[l]);
        NiStreamSaveBinary(kStream, m_puiOffsetInBytes[l]);
    }
    NiStreamSaveBinary(kStream, GetFaceSize());
    NiStreamSaveBinary(kStream, m_uiPadOffsetInBytes);
    NiStreamSaveBinary(kStream, m_uiNumFaces);
    NiStreamSaveBinary(kStream, m_eTargetPlatform);
    std::uint64_t uiTotal = GetTotalSizeInBytes();
    if (uiTotal) {
        kStream.WriteValues(m_pucPixels, static_cast<std::uint32_t>(uiTotal), 1);
    }
}

bool NiPersistentSrcTextureRendererData::IsEqual(NiObject* pkObject) {
    if (!NiIsKindOf(GetRTTI(), pkObject) || !NiObject::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPersistentSrcTextureRendererData*>(pkObject);
    if (!(m_kPixelFormat == pkOther->m_kPixelFormat)) {
        return false;
    }
    // Both without a palette, or both with equal ones.
    if (m_spPalette || pkOther->m_spPalette) {
        if (!m_spPalette || !m_spPalette->IsEqual(pkOther->m_spPalette)) {
            return false;
        }
    }
    if (m_uiMipmapLevels != pkOther->m_uiMipmapLevels || m_uiPixelStride != pkOther->m_uiPixelStride) {
        return false;
    }
    for (std::uint32_t l = 0; l < m_uiMipmapLevels; ++l) {
        if (GetLevelWidth(l) != pkOther->GetLevelWidth(l) ||
            GetLevelHeight(l) != pkOther->GetLevelHeight(l) ||
            GetLevelOffset(l) != pkOther->GetLevelOffset(l)) {
            return false;
        }
    }
    if (GetFaceSize() != pkOther->GetFaceSize() || m_uiPadOffsetInBytes != pkOther->m_uiPadOffsetInBytes ||
        m_uiNumFaces != pkOther->m_uiNumFaces || m_eTargetPlatform != pkOther->m_eTargetPlatform) {
        return false;
    }
    // Every face's pixels, not only the first face's.
    std::uint64_t uiTotal = GetTotalSizeInBytes();
    if (uiTotal == 0) {
        return true;
    }
    return m_pucPixels && pkOther->m_pucPixels &&
           std::memcmp(m_pucPixels, pkOther->m_pucPixels, static_cast<std::size_t>(uiTotal)) == 0;
}

void NiPersistentSrcTextureRendererData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPersistentSrcTextureRendererData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("Width", GetLevelWidth(0)));
    pkStrings->Add(NiGetViewerStringUnsigned("Height", GetLevelHeight(0)));
    pkStrings->Add(NiGetViewerStringUnsigned("MipmapLevels", m_uiMipmapLevels));
    pkStrings->Add(NiGetViewerStringUnsigned("Faces", m_uiNumFaces));
    pkStrings->Add(NiGetViewerStringUnsigned("TotalSizeInBytes", GetFaceSize() * m_uiNumFaces));
    pkStrings->Add(NiGetViewerStringUnsigned("FaceSizeInBytes", GetFaceSize()));
    pkStrings->Add(NiGetViewerStringText("TargetPlatform", GetPlatformText(m_eTargetPlatform)));
}
