#include "engine/main/texture_name_map.h"

#include "engine/main/source_texture.h"

#include <strings.h>

NiTextureNameMap::NiTextureNameMap() : m_kMap(37, true) {}

NiTextureNameMap::~NiTextureNameMap() { m_kMap.RemoveAll(); }

NiTexture* NiTextureNameMap::GetTexture(const char* pcName, NiTexture* pkSkip) const {
    if (!pcName) {
        return nullptr;
    }
    NiTexturePtr spFound;
    if (m_kMap.GetAt(pcName, spFound)) {
        return spFound;
    }
    if (!m_bSearchAllTextures) {
        return nullptr;
    }
    NiLockScope<NiTrackedCriticalSection> kScope(NiTexture::GetListCriticalSection());
    for (NiTexture* pk = NiTexture::GetListHead(); pk; pk = pk->GetListNext()) {
        if (pk == pkSkip) {
            continue;
        }
        NiSourceTexture* pkSource = NiDynamicCast<NiSourceTexture>(pk);
        if (pkSource && pkSource->GetFilename().Exists() &&
            strcasecmp(pkSource->GetFilename().c_str(), pcName) == 0) {
            return pkSource;
        }
    }
    return nullptr;
}

void NiTextureNameMap::SetTexture(const char* pcName, NiTexture* pkTexture) {
    if (!pcName) {
        return;
    }
    if (!pkTexture) {
        m_kMap.RemoveAt(pcName);
        return;
    }
    m_kMap.SetAt(pcName, pkTexture);
}
