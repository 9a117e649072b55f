#include "engine/main/image/image_file_reader.h"

#include "engine/system/engine_log.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

bool NiImageFileReader::MatchExtension(const char* pcExtension, const char* const* ppcExtensions,
                                       std::size_t stCount) {
    if (!pcExtension) {
        return false;
    }
    for (std::size_t i = 0; i < stCount; ++i) {
        if (strcasecmp(pcExtension, ppcExtensions[i]) == 0) {
            return true;
        }
    }
    return false;
}

bool NiImageFileReader::ReadHeaderForImage(NiBinaryStream& kStream, const char* pcFormatName,
                                           std::uint32_t& uiWidth, std::uint32_t& uiHeight,
                                           NiPixelFormat& kFormat, bool& bMipmap, std::uint32_t& uiFaces) {
    if (!ReadImageHeader(kStream, uiWidth, uiHeight, kFormat, bMipmap, uiFaces)) {
        return false;
    }
    // An image without pixels would still get a one-pixel level; there is
    // nothing in the file to fill it.
    if (uiWidth == 0 || uiHeight == 0) {
        NiEngineLog("%s image: %u by %u pixels", pcFormatName, uiWidth, uiHeight);
        return false;
    }
    return true;
}

// ----------------------------------------------------------------- the input

bool NiImageInput::Values(void* pvBuffer, std::uint64_t uiCount, std::uint32_t uiSize) {
    std::uint64_t uiBytes = uiCount * uiSize;
    if (m_bShort || uiBytes > GetRemaining() || uiBytes > 0xFFFFFFFFu) {
        m_bShort = true;
        if (uiBytes <= 0xFFFFFFFFu) {
            std::memset(pvBuffer, 0, static_cast<std::size_t>(uiBytes));
        }
        return false;
    }
    if (uiBytes == 0) {
        return true;
    }
    std::uint32_t uiRead = m_kStream.BinaryRead(pvBuffer, static_cast<std::uint32_t>(uiBytes), &uiSize, 1);
    if (uiRead != uiBytes) {
        std::memset(static_cast<std::uint8_t*>(pvBuffer) + uiRead, 0,
                    static_cast<std::size_t>(uiBytes - uiRead));
        m_bShort = true;
        return false;
    }
    return true;
}

bool NiImageInput::U8(std::uint8_t& uc) {
    uc = 0;
    return Values(&uc, 1, 1);
}

bool NiImageInput::U16(std::uint16_t& us) {
    us = 0;
    return Values(&us, 1, 2);
}

bool NiImageInput::U32(std::uint32_t& ui) {
    ui = 0;
    return Values(&ui, 1, 4);
}

bool NiImageInput::Bytes(void* pvBuffer, std::uint64_t uiBytes) { return Values(pvBuffer, uiBytes, 1); }

bool NiImageInput::Skip(std::uint64_t uiBytes) {
    if (m_bShort || uiBytes > GetRemaining()) {
        m_bShort = true;
        return false;
    }
    while (uiBytes > 0) {
        std::uint32_t uiStep = static_cast<std::uint32_t>(std::min<std::uint64_t>(uiBytes, 0x40000000u));
        std::uint32_t uiBefore = m_kStream.GetPosition();
        m_kStream.Seek(static_cast<std::int32_t>(uiStep));
        if (m_kStream.GetPosition() - uiBefore != uiStep) {
            m_bShort = true;
            return false;
        }
        uiBytes -= uiStep;
    }
    return true;
}

// --------------------------------------------------------------- new images

NiNewPixelData::~NiNewPixelData() {
    if (m_pkNew && m_pkNew->GetRefCount() == 0) {
        delete m_pkNew;
    }
}

NiPixelData* NiNewPixelData::ReuseOrCreate(NiPixelData* pkOptDest, std::uint32_t uiWidth,
                                           std::uint32_t uiHeight, const NiPixelFormat& kFormat,
                                           std::uint32_t uiLevels, std::uint32_t uiFaces,
                                           bool bMatchLevelsAndFaces) {
    if (pkOptDest && pkOptDest->GetLevelCount() > 0 && pkOptDest->GetWidth(0) == uiWidth &&
        pkOptDest->GetHeight(0) == uiHeight && pkOptDest->GetFormat() == kFormat) {
        std::uint32_t uiWantLevels = uiLevels ? uiLevels : NiPixelData::GetFullChainLevels(uiWidth, uiHeight);
        if (!bMatchLevelsAndFaces ||
            (pkOptDest->GetLevelCount() == uiWantLevels && pkOptDest->GetFaceCount() == uiFaces)) {
            return pkOptDest;
        }
    }
    m_pkNew = new NiPixelData(uiWidth, uiHeight, kFormat, uiLevels, uiFaces);
    return m_pkNew;
}

NiPixelData* NiNewPixelData::Release() {
    NiPixelData* pk = m_pkNew;
    m_pkNew = nullptr;
    return pk;
}
