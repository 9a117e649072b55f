// Lets loaders share one texture among all users of a file name: a map from
// name to texture and, optionally, a search of every live source texture.
#pragma once

#include "engine/main/ref_object.h"
#include "engine/main/texture.h"
#include "engine/main/tmap.h"

class NiTextureNameMap : public NiRefObject {
public:
    NiTextureNameMap();
    ~NiTextureNameMap() override;

    // The texture stored under the name; failing that, with the search-all
    // flag, the first live source texture (other than pkSkip) whose file name
    // equals the name ignoring case; else null.
    virtual NiTexture* GetTexture(const char* pcName, NiTexture* pkSkip) const;
    // Stores the texture (counted) under the name; null removes the name.
    virtual void SetTexture(const char* pcName, NiTexture* pkTexture);
    virtual void SetSearchAllTextures(bool bSearch) { m_bSearchAllTextures = bSearch; }
    virtual bool GetSearchAllTextures() const { return m_bSearchAllTextures; }

    std::uint32_t GetCount() const { return m_kMap.GetCount(); }

private:
    NiTStringPointerMap<NiTexturePtr> m_kMap;
    bool m_bSearchAllTextures = false;
};

using NiTextureNameMapPtr = NiRefPtr<NiTextureNameMap>;
