#include "engine/main/image/nif_image_reader.h"

#include "engine/system/engine_log.h"

namespace ni_nif_image_reader {
const char* const g_apcExtensions[] = {".nif"};
}  // namespace ni_nif_image_reader

bool NiNifImageReader::CanReadExtension(const char* pcExtension) const {
    return MatchExtension(pcExtension, ni_nif_image_reader::g_apcExtensions, 1);
}

NiPixelData* NiNifImageReader::ReadImage(NiBinaryStream& kStream, NiPixelData*) {
    NiLockScope<NiTrackedCriticalSection> kLock(m_kReadCriticalSection);
    m_kStream.RemoveAllObjects();
    if (!m_kStream.Load(&kStream)) {
        NiEngineLog("NIF image: %s", m_kStream.GetLastErrorMessage());
        return nullptr;
    }
    if (m_kStream.GetObjectCount() != 1) {
        NiEngineLog("NIF image: %u top-level objects where one image belongs", m_kStream.GetObjectCount());
        m_kStream.RemoveAllObjects();
        return nullptr;
    }
    NiPixelData* pkImage = NiDynamicCast<NiPixelData>(m_kStream.GetObjectAt(0));
    if (!pkImage) {
        NiEngineLog("NIF image: the top-level object is not pixel data");
        m_kStream.RemoveAllObjects();
    }
    return pkImage;
}

bool NiNifImageReader::ReadImageHeader(NiBinaryStream& kStream, std::uint32_t& uiWidth,
                                       std::uint32_t& uiHeight, NiPixelFormat& kFormat, bool& bMipmap,
                                       std::uint32_t& uiFaces) {
    NiLockScope<NiTrackedCriticalSection> kLock(m_kReadCriticalSection);
    NiPixelDataPtr spImage = ReadImage(kStream, nullptr);
    if (!spImage) {
        return false;
    }
    uiWidth = spImage->GetWidth(0);
    uiHeight = spImage->GetHeight(0);
    kFormat = spImage->GetFormat();
    bMipmap = spImage->GetLevelCount() > 1;
    uiFaces = spImage->GetFaceCount();
    return true;
}
