#include "engine/main/texturing_property.h"

#include "engine/main/source_texture.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <cstdio>
#include <cstring>

NiImplementRTTI(NiTexturingProperty, NiProperty);
NiImplementCreateObject(NiTexturingProperty);
NiImplementPropertyDefault(NiTexturingProperty);

namespace ni_texturing_property {

const char* const g_apcMapNames[NiTexturingProperty::NUM_MAP_NAMES] = {
    "Base", "Dark", "Detail", "Gloss", "Glow", "Bump", "Normal", "Parallax", "Decal", "Shader",
};
NiSharedString g_akMapNames[NiTexturingProperty::NUM_MAP_NAMES];

const char* const g_apcFilterNames[NiTexturingProperty::FILTER_MAX] = {
    "FILTER_NEAREST",         "FILTER_BILERP",
    "FILTER_TRILERP",         "FILTER_NEAREST_MIPNEAREST",
    "FILTER_NEAREST_MIPLERP", "FILTER_BILERP_MIPNEAREST",
};
const char* const g_apcClampNames[NiTexturingProperty::CLAMP_MAX] = {
    "CLAMP_S_CLAMP_T",
    "CLAMP_S_WRAP_T",
    "WRAP_S_CLAMP_T",
    "WRAP_S_WRAP_T",
};
const char* const g_apcSlotTitles[NiTexturingProperty::DECAL_BASE] = {
    "MultiTexture Base Map", "MultiTexture Dark Map", "MultiTexture Detail Map", "MultiTexture Gloss Map",
    "MultiTexture Glow Map", "MultiTexture Bump Map", "MultiTexture Normal Map", "MultiTexture Parallax Map",
};

// Files before 20.2.0.5 have no normal and parallax slots: their entries
// from index 6 on are decals.
constexpr std::uint32_t OLD_DECAL_START = 6;
constexpr std::uint32_t MAX_SLOTS = 0xFFFE;

bool IsOldSlotLayout(const NiStream& kStream) {
    return kStream.GetFileVersion() < NiStream::GetVersion(20, 2, 0, 5);
}

bool SameTexture(NiTexture* pkA, NiTexture* pkB) {
    if (!pkA || !pkB) {
        return pkA == pkB;
    }
    return pkA->IsEqual(pkB);
}

bool SameTransform(const NiTextureTransform* pkA, const NiTextureTransform* pkB) {
    if (!pkA || !pkB) {
        return pkA == pkB;
    }
    return *pkA == *pkB;
}

}  // namespace ni_texturing_property

// -------------------------------------------------------------------- maps

NiTexturingProperty::Map::Map(NiTexture* pkTexture, std::uint32_t uiTextureIndex, std::uint32_t eClamp,
                              std::uint32_t eFilter, NiTextureTransform* pkTransform)
    : m_usFlags(static_cast<std::uint16_t>((uiTextureIndex & 0xFF) | ((eFilter & 0xF) << 8) |
                                           ((eClamp & 0x3) << 12))),
      m_spTexture(pkTexture),
      m_pkTextureTransform(pkTransform) {}

NiTexturingProperty::Map::Map(const Map& kOther)
    : NiMemObject(), m_usFlags(kOther.m_usFlags), m_spTexture(kOther.m_spTexture) {
    if (kOther.m_pkTextureTransform) {
        const NiTextureTransform& k = *kOther.m_pkTextureTransform;
        m_pkTextureTransform = new NiTextureTransform(k.GetTranslate(), k.GetRotate(), k.GetScale(),
                                                      k.GetCenter(), k.GetTransformMethod());
    }
}

NiTexturingProperty::Map::~Map() {
    delete m_pkTextureTransform;
    m_spTexture = nullptr;
}

void NiTexturingProperty::Map::SetTextureIndex(std::uint32_t ui) {
    m_usFlags = static_cast<std::uint16_t>((m_usFlags & ~0x00FFu) | (ui & 0xFF));
}

void NiTexturingProperty::Map::SetFilterMode(std::uint32_t eFilter) {
    m_usFlags = static_cast<std::uint16_t>((m_usFlags & ~0x0F00u) | ((eFilter & 0xF) << 8));
}

void NiTexturingProperty::Map::SetClampMode(std::uint32_t eClamp) {
    m_usFlags = static_cast<std::uint16_t>((m_usFlags & ~0x3000u) | ((eClamp & 0x3) << 12));
}

void NiTexturingProperty::Map::SetTextureTransform(NiTextureTransform* pkTransform) {
    if (pkTransform != m_pkTextureTransform) {
        delete m_pkTextureTransform;
        m_pkTextureTransform = pkTransform;
    }
}

void NiTexturingProperty::Map::LoadBinary(NiStream& kStream) {
    kStream.ReadLinkID();
    if (kStream.GetFileVersion() >= NiStream::GetVersion(20, 1, 0, 2)) {
        NiStreamLoadBinary(kStream, m_usFlags);
    } else {
        std::uint32_t eClamp = 0;
        std::uint32_t eFilter = 0;
        std::uint32_t uiSet = 0;
        NiStreamLoadBinary(kStream, eClamp);
        NiStreamLoadBinary(kStream, eFilter);
        NiStreamLoadBinary(kStream, uiSet);
        SetClampMode(eClamp);
        SetFilterMode(eFilter);
        SetTextureIndex(uiSet);
        if (kStream.GetFileVersion() < NiStream::GetVersion(10, 3, 0, 4)) {
            std::uint16_t ausIgnored[2] = {};
            NiStreamLoadBinary(kStream, ausIgnored, 2);
        }
    }
    std::uint8_t ucHasTransform = 0;
    NiStreamLoadBinary(kStream, ucHasTransform);
    if (ucHasTransform == 1) {
        NiTextureTransform* pkTransform = new NiTextureTransform;
        pkTransform->LoadBinary(kStream);
        SetTextureTransform(pkTransform);
    }
}

void NiTexturingProperty::Map::SaveBinary(NiStream& kStream) {
    kStream.SaveLinkID(m_spTexture);
    NiStreamSaveBinary(kStream, m_usFlags);
    NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(m_pkTextureTransform ? 1 : 0));
    if (m_pkTextureTransform) {
        m_pkTextureTransform->SaveBinary(kStream);
    }
}

bool NiTexturingProperty::Map::IsEqual(const Map* pkOther) const {
    return pkOther && ni_texturing_property::SameTexture(m_spTexture, pkOther->m_spTexture) &&
           m_usFlags == pkOther->m_usFlags &&
           ni_texturing_property::SameTransform(m_pkTextureTransform, pkOther->m_pkTextureTransform);
}

void NiTexturingProperty::BumpMap::LoadBinary(NiStream& kStream) {
    Map::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fLumaScale);
    NiStreamLoadBinary(kStream, m_fLumaOffset);
    NiStreamLoadBinary(kStream, m_fBumpMat00);
    NiStreamLoadBinary(kStream, m_fBumpMat01);
    NiStreamLoadBinary(kStream, m_fBumpMat10);
    NiStreamLoadBinary(kStream, m_fBumpMat11);
}

void NiTexturingProperty::BumpMap::SaveBinary(NiStream& kStream) {
    Map::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fLumaScale);
    NiStreamSaveBinary(kStream, m_fLumaOffset);
    NiStreamSaveBinary(kStream, m_fBumpMat00);
    NiStreamSaveBinary(kStream, m_fBumpMat01);
    NiStreamSaveBinary(kStream, m_fBumpMat10);
    NiStreamSaveBinary(kStream, m_fBumpMat11);
}

bool NiTexturingProperty::BumpMap::IsEqual(const BumpMap* pkOther) const {
    return Map::IsEqual(pkOther) && m_fLumaScale == pkOther->m_fLumaScale &&
           m_fLumaOffset == pkOther->m_fLumaOffset && m_fBumpMat00 == pkOther->m_fBumpMat00 &&
           m_fBumpMat01 == pkOther->m_fBumpMat01 && m_fBumpMat10 == pkOther->m_fBumpMat10 &&
           m_fBumpMat11 == pkOther->m_fBumpMat11;
}

void NiTexturingProperty::ParallaxMap::LoadBinary(NiStream& kStream) {
    Map::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fParallaxOffset);
}

void NiTexturingProperty::ParallaxMap::SaveBinary(NiStream& kStream) {
    Map::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fParallaxOffset);
}

bool NiTexturingProperty::ParallaxMap::IsEqual(const ParallaxMap* pkOther) const {
    return Map::IsEqual(pkOther) && m_fParallaxOffset == pkOther->m_fParallaxOffset;
}

void NiTexturingProperty::ShaderMap::LoadBinary(NiStream& kStream) {
    Map::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_uiID);
}

void NiTexturingProperty::ShaderMap::SaveBinary(NiStream& kStream) {
    Map::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_uiID);
}

// ---------------------------------------------------------------- property

NiTexturingProperty::NiTexturingProperty() : NiProperty(DEFAULT_FLAGS), m_kMaps(9, 1) {
    for (std::uint16_t i = 0; i < 9; ++i) {
        m_kMaps.SetAt(i, nullptr);
    }
    UpdateMultiTextureBit(nullptr);
}

NiTexturingProperty::NiTexturingProperty(const char* pcImagePath) : NiTexturingProperty() {
    NiTexture* pkTexture = NiSourceTexture::Create(pcImagePath, NiTexture::GetDefaultFormatPreferences());
    SetBaseMap(new Map(pkTexture, 0, WRAP_S_WRAP_T, FILTER_BILERP, nullptr));
}

NiTexturingProperty::~NiTexturingProperty() { DeleteMaps(); }

void NiTexturingProperty::DeleteMaps() {
    for (std::uint16_t i = 0; i < m_kMaps.GetSize(); ++i) {
        delete m_kMaps.GetAt(i);
    }
    m_kMaps.RemoveAll();
    if (m_pkShaderMaps) {
        for (std::uint16_t i = 0; i < m_pkShaderMaps->GetSize(); ++i) {
            delete m_pkShaderMaps->GetAt(i);
        }
        delete m_pkShaderMaps;
        m_pkShaderMaps = nullptr;
    }
}

NiTexturingProperty::Map* NiTexturingProperty::GetMap(std::uint32_t uiIndex) const {
    return uiIndex < m_kMaps.GetSize() ? m_kMaps.GetAt(static_cast<std::uint16_t>(uiIndex)) : nullptr;
}

NiTexture* NiTexturingProperty::GetBaseTexture() const {
    Map* pkMap = GetBaseMap();
    return pkMap ? pkMap->GetTexture() : nullptr;
}

void NiTexturingProperty::SetBaseMap(Map* pkMap) {
    Map* pkOld = GetBaseMap();
    if (pkOld == pkMap) {
        return;
    }
    delete pkOld;
    m_kMaps.SetAtGrow(BASE_INDEX, pkMap);
}

void NiTexturingProperty::SetBaseTexture(NiTexture* pkTexture) {
    if (!GetBaseMap()) {
        m_kMaps.SetAtGrow(BASE_INDEX, new Map);
    }
    GetBaseMap()->SetTexture(pkTexture);
}

void NiTexturingProperty::SetBaseClampMode(std::uint32_t eClamp) {
    if (!GetBaseMap()) {
        m_kMaps.SetAtGrow(BASE_INDEX, new Map);
    }
    GetBaseMap()->SetClampMode(eClamp);
}

void NiTexturingProperty::SetMap(std::uint32_t uiIndex, Map* pkMap) {
    if (uiIndex > ni_texturing_property::MAX_SLOTS) {
        delete pkMap;
        return;
    }
    m_kMaps.SetAtGrow(static_cast<std::uint16_t>(uiIndex), pkMap);
    if (uiIndex != BASE_INDEX) {
        UpdateMultiTextureBit(pkMap);
    }
}

bool NiTexturingProperty::SetDecalMap(std::uint32_t uiDecal, Map* pkMap) {
    std::uint64_t uiSlot = std::uint64_t{uiDecal} + DECAL_BASE;
    if (uiSlot > ni_texturing_property::MAX_SLOTS) {
        delete pkMap;
        return false;
    }
    auto usSlot = static_cast<std::uint16_t>(uiSlot);
    std::uint32_t uiCount = GetDecalMapCount();
    Map* pkOld = usSlot < m_kMaps.GetSize() ? m_kMaps.GetAt(usSlot) : nullptr;
    if (pkMap && !pkOld) {
        if (uiCount >= MAX_DECALS) {
            delete pkMap;
            return false;
        }
        ++uiCount;
    } else if (!pkMap && pkOld) {
        --uiCount;
    }
    m_kMaps.SetAtGrow(usSlot, pkMap);
    if (pkOld && pkOld != pkMap) {
        delete pkOld;
    }
    SetDecalCount(uiCount);
    UpdateMultiTextureBit(pkMap);
    return true;
}

void NiTexturingProperty::SetShaderMap(std::uint32_t uiIndex, ShaderMap* pkMap) {
    if (!m_pkShaderMaps) {
        m_pkShaderMaps = new NiShaderMapArray(0, 1);
    }
    if (uiIndex > ni_texturing_property::MAX_SLOTS) {
        delete pkMap;
        return;
    }
    auto usIndex = static_cast<std::uint16_t>(uiIndex);
    if (usIndex < m_pkShaderMaps->GetSize()) {
        ShaderMap* pkOld = m_pkShaderMaps->GetAt(usIndex);
        m_pkShaderMaps->SetAt(usIndex, pkMap);
        if (pkOld != pkMap) {
            delete pkOld;
        }
    } else if (pkMap) {
        m_pkShaderMaps->SetAtGrow(usIndex, pkMap);
    }
}

NiTexturingProperty::ShaderMap* NiTexturingProperty::GetShaderMap(std::uint32_t uiIndex) const {
    if (!m_pkShaderMaps || uiIndex >= m_pkShaderMaps->GetSize()) {
        return nullptr;
    }
    return m_pkShaderMaps->GetAt(static_cast<std::uint16_t>(uiIndex));
}

void NiTexturingProperty::UpdateMultiTextureBit(const Map* pkHint) {
    if (pkHint) {
        SetBit(true, 0x0001);
        return;
    }
    bool bAny = false;
    for (std::uint16_t i = 1; i < m_kMaps.GetSize() && !bAny; ++i) {
        bAny = m_kMaps.GetAt(i) != nullptr;
    }
    SetBit(bAny, 0x0001);
}

// -------------------------------------------------------------- class data

const NiSharedString& NiTexturingProperty::GetMapName(std::uint32_t uiIndex) {
    static const NiSharedString s_kNone;
    return uiIndex < NUM_MAP_NAMES ? ni_texturing_property::g_akMapNames[uiIndex] : s_kNone;
}

bool NiTexturingProperty::GetMapIndexFromName(const NiSharedString& kName, std::uint32_t& uiIndex) {
    for (std::uint32_t i = 0; i < NUM_MAP_NAMES; ++i) {
        const NiSharedString& kEntry = ni_texturing_property::g_akMapNames[i];
        if (kEntry == kName ||
            (kEntry.Exists() && kName.Exists() && std::strcmp(kEntry.c_str(), kName.c_str()) == 0)) {
            uiIndex = i;
            return true;
        }
    }
    return false;
}

char* NiTexturingProperty::GetFilterModeText(const char* pcLabel, std::uint32_t eFilter) {
    if (eFilter < FILTER_MAX) {
        return NiAllocFormat("%s = %s", pcLabel, ni_texturing_property::g_apcFilterNames[eFilter]);
    }
    return NiAllocFormat("%s = UNKNOWN!!!", pcLabel);
}

char* NiTexturingProperty::GetClampModeText(const char* pcLabel, std::uint32_t eClamp) {
    if (eClamp < CLAMP_MAX) {
        return NiAllocFormat("%s = %s", pcLabel, ni_texturing_property::g_apcClampNames[eClamp]);
    }
    return NiAllocFormat("%s = UNKNOWN!!!", pcLabel);
}

void NiTexturingProperty::InitClassData() {
    for (std::uint32_t i = 0; i < NUM_MAP_NAMES; ++i) {
        ni_texturing_property::g_akMapNames[i] = ni_texturing_property::g_apcMapNames[i];
    }
    SetDefault(new NiTexturingProperty);
}

void NiTexturingProperty::ShutdownClassData() {
    SetDefault(nullptr);
    for (NiSharedString& kName : ni_texturing_property::g_akMapNames) {
        kName = nullptr;
    }
}

// ------------------------------------------------------------------ clones

NiTexturingProperty::Map* NiTexturingProperty::CopyMap(const Map* pkMap, std::uint32_t uiSlot) {
    if (!pkMap) {
        return nullptr;
    }
    if (uiSlot == BUMP_INDEX && pkMap->GetKind() == Map::KIND_BUMP) {
        return new BumpMap(*static_cast<const BumpMap*>(pkMap));
    }
    if (uiSlot == PARALLAX_INDEX && pkMap->GetKind() == Map::KIND_PARALLAX) {
        return new ParallaxMap(*static_cast<const ParallaxMap*>(pkMap));
    }
    return new Map(*pkMap);
}

NiObject* NiTexturingProperty::CreateClone(NiCloningProcess& kCloning) {
    NiTexturingProperty* pkClone = new NiTexturingProperty;
    CopyMembers(pkClone, kCloning);
    pkClone->DeleteMaps();
    std::uint16_t usSize = m_kMaps.GetSize();
    pkClone->m_kMaps.SetSize(usSize);
    for (std::uint16_t i = 0; i < usSize; ++i) {
        pkClone->m_kMaps.SetAt(i, CopyMap(m_kMaps.GetAt(i), i));
    }
    if (m_pkShaderMaps) {
        std::uint16_t usShaders = m_pkShaderMaps->GetSize();
        pkClone->m_pkShaderMaps = new NiShaderMapArray(usShaders, 1);
        for (std::uint16_t i = 0; i < usShaders; ++i) {
            const ShaderMap* pkMap = m_pkShaderMaps->GetAt(i);
            pkClone->m_pkShaderMaps->SetAt(i, pkMap ? new ShaderMap(*pkMap) : nullptr);
        }
    }
    pkClone->m_spSharedTag = m_spSharedTag;
    return pkClone;
}

// ------------------------------------------------------------------ streaming

void NiTexturingProperty::LoadBinary(NiStream& kStream) {
    NiProperty::LoadBinary(kStream);
    if (kStream.GetFileVersion() >= NiStream::GetVersion(20, 1, 0, 2)) {
        LoadFlags(kStream);
    } else {
        std::uint32_t eApply = 0;
        NiStreamLoadBinary(kStream, eApply);
        if (eApply == 3 || eApply == 4) {
            eApply = APPLY_MODULATE;
        }
        m_usFlags = 0;
        SetApplyMode(eApply & 0x7);
    }
    SetDecalCount(0);

    DeleteMaps();
    bool bOldLayout = ni_texturing_property::IsOldSlotLayout(kStream);
    std::uint32_t uiDecalStart = bOldLayout ? ni_texturing_property::OLD_DECAL_START : DECAL_BASE;
    std::uint32_t uiCount = 0;
    NiStreamLoadBinary(kStream, uiCount);
    // One byte at least per entry, at most MAX_DECALS decals, and room for
    // the two slots old files lack.
    if (!kStream.CheckBytesLeft(uiCount)) {
        return;
    }
    if (uiCount > uiDecalStart + MAX_DECALS) {
        kStream.SetLoadFailed("texturing property with %u maps", uiCount);
        return;
    }
    std::uint32_t uiCapacity = uiCount;
    if (bOldLayout && uiCount > ni_texturing_property::OLD_DECAL_START) {
        uiCapacity += 2;
    }
    m_kMaps.SetSize(static_cast<std::uint16_t>(uiCapacity));
    for (std::uint32_t i = 0; i < uiCount && !kStream.HasLoadFailed(); ++i) {
        auto usSlot = static_cast<std::uint16_t>(i);
        std::uint8_t ucPresent = 0;
        NiStreamLoadBinary(kStream, ucPresent);
        if (!ucPresent) {
            m_kMaps.SetAt(usSlot, nullptr);
            continue;
        }
        Map* pkMap = nullptr;
        if (i == BUMP_INDEX) {
            pkMap = new BumpMap;
        } else if (i == PARALLAX_INDEX && !bOldLayout) {
            pkMap = new ParallaxMap;
        } else {
            pkMap = new Map;
        }
        m_kMaps.SetAt(usSlot, pkMap);
        pkMap->LoadBinary(kStream);
    }

    std::uint32_t uiShaders = 0;
    NiStreamLoadBinary(kStream, uiShaders);
    if (!kStream.CheckBytesLeft(uiShaders)) {
        return;
    }
    if (uiShaders > ni_texturing_property::MAX_SLOTS) {
        kStream.SetLoadFailed("texturing property with %u shader maps", uiShaders);
        return;
    }
    if (uiShaders > 0) {
        m_pkShaderMaps = new NiShaderMapArray(static_cast<std::uint16_t>(uiShaders), 1);
        for (std::uint32_t i = 0; i < uiShaders && !kStream.HasLoadFailed(); ++i) {
            std::uint8_t ucPresent = 0;
            NiStreamLoadBinary(kStream, ucPresent);
            ShaderMap* pkMap = ucPresent ? new ShaderMap : nullptr;
            m_pkShaderMaps->SetAt(static_cast<std::uint16_t>(i), pkMap);
            if (pkMap) {
                pkMap->LoadBinary(kStream);
            }
        }
    }
    UpdateMultiTextureBit(nullptr);
}

void NiTexturingProperty::LinkObject(NiStream& kStream) {
    NiProperty::LinkObject(kStream);
    if (kStream.HasLoadFailed()) {
        return;
    }
    SetDecalCount(0);
    for (std::uint16_t i = 0; i < m_kMaps.GetSize(); ++i) {
        if (Map* pkMap = m_kMaps.GetAt(i)) {
            NiTexture* pkTexture = kStream.GetLinkedObject<NiTexture>();
            if (kStream.HasLoadFailed()) {
                return;
            }
            pkMap->SetTexture(pkTexture);
        }
    }
    // Decals of old files move from slot 6 on to slot 8 on, each keeping its
    // decal number; slots 6 and 7 stay empty.
    if (ni_texturing_property::IsOldSlotLayout(kStream) &&
        m_kMaps.GetSize() > ni_texturing_property::OLD_DECAL_START) {
        std::uint16_t usEnd = m_kMaps.GetSize();
        for (std::uint16_t i = usEnd; i-- > ni_texturing_property::OLD_DECAL_START;) {
            m_kMaps.SetAtGrow(static_cast<std::uint16_t>(i + 2), m_kMaps.GetAt(i));
            m_kMaps.SetAt(i, nullptr);
        }
    }
    std::uint32_t uiDecals = 0;
    for (std::uint16_t i = DECAL_BASE; i < m_kMaps.GetSize(); ++i) {
        if (m_kMaps.GetAt(i)) {
            ++uiDecals;
        }
    }
    SetDecalCount(uiDecals);
    if (m_pkShaderMaps) {
        for (std::uint16_t i = 0; i < m_pkShaderMaps->GetSize(); ++i) {
            if (ShaderMap* pkMap = m_pkShaderMaps->GetAt(i)) {
                NiTexture* pkTexture = kStream.GetLinkedObject<NiTexture>();
                if (kStream.HasLoadFailed()) {
                    return;
                }
                pkMap->SetTexture(pkTexture);
            }
        }
    }
}

bool NiTexturingProperty::RegisterStreamables(NiStream& kStream) {
    if (!NiProperty::RegisterStreamables(kStream)) {
        return false;
    }
    for (std::uint16_t i = 0; i < m_kMaps.GetSize(); ++i) {
        Map* pkMap = m_kMaps.GetAt(i);
        if (pkMap && pkMap->GetTexture()) {
            pkMap->GetTexture()->RegisterStreamables(kStream);
        }
    }
    if (m_pkShaderMaps) {
        for (std::uint16_t i = 0; i < m_pkShaderMaps->GetSize(); ++i) {
            ShaderMap* pkMap = m_pkShaderMaps->GetAt(i);
            if (pkMap && pkMap->GetTexture()) {
                pkMap->GetTexture()->RegisterStreamables(kStream);
            }
        }
    }
    return true;
}

void NiTexturingProperty::SaveBinary(NiStream& kStream) {
    NiProperty::SaveBinary(kStream);
    SaveFlags(kStream);
    std::uint32_t uiCount = m_kMaps.GetSize();
    NiStreamSaveBinary(kStream, uiCount);
    for (std::uint16_t i = 0; i < m_kMaps.GetSize(); ++i) {
        Map* pkMap = m_kMaps.GetAt(i);
        NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(pkMap ? 1 : 0));
        if (pkMap) {
            pkMap->SaveBinary(kStream);
        }
    }
    std::uint32_t uiShaders = m_pkShaderMaps ? m_pkShaderMaps->GetSize() : 0;
    NiStreamSaveBinary(kStream, uiShaders);
    for (std::uint32_t i = 0; i < uiShaders; ++i) {
        ShaderMap* pkMap = m_pkShaderMaps->GetAt(static_cast<std::uint16_t>(i));
        NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(pkMap ? 1 : 0));
        if (pkMap) {
            pkMap->SaveBinary(kStream);
        }
    }
}

bool NiTexturingProperty::IsEqual(NiObject* pkObject) {
    if (!NiProperty::IsEqual(pkObject)) {
        return false;
    }
    NiTexturingProperty* pkOther = NiDynamicCast<NiTexturingProperty>(pkObject);
    if (!pkOther || m_usFlags != pkOther->m_usFlags || m_kMaps.GetSize() != pkOther->m_kMaps.GetSize()) {
        return false;
    }
    for (std::uint16_t i = 0; i < m_kMaps.GetSize(); ++i) {
        const Map* pkA = m_kMaps.GetAt(i);
        const Map* pkB = pkOther->m_kMaps.GetAt(i);
        if (!pkA || !pkB) {
            if (pkA != pkB) {
                return false;
            }
            continue;
        }
        bool bEqual = false;
        if (i == BUMP_INDEX && pkA->GetKind() == Map::KIND_BUMP && pkB->GetKind() == Map::KIND_BUMP) {
            bEqual = static_cast<const BumpMap*>(pkA)->IsEqual(static_cast<const BumpMap*>(pkB));
        } else if (i == PARALLAX_INDEX && pkA->GetKind() == Map::KIND_PARALLAX &&
                   pkB->GetKind() == Map::KIND_PARALLAX) {
            bEqual = static_cast<const ParallaxMap*>(pkA)->IsEqual(static_cast<const ParallaxMap*>(pkB));
        } else {
            bEqual = pkA->GetKind() == pkB->GetKind() && pkA->IsEqual(pkB);
        }
        if (!bEqual) {
            return false;
        }
    }
    if (!m_pkShaderMaps || !pkOther->m_pkShaderMaps) {
        return m_pkShaderMaps == pkOther->m_pkShaderMaps;
    }
    if (m_pkShaderMaps->GetSize() != pkOther->m_pkShaderMaps->GetSize()) {
        return false;
    }
    for (std::uint16_t i = 0; i < m_pkShaderMaps->GetSize(); ++i) {
        const ShaderMap* pkA = m_pkShaderMaps->GetAt(i);
        const ShaderMap* pkB = pkOther->m_pkShaderMaps->GetAt(i);
        if (!pkA || !pkB) {
            if (pkA != pkB) {
                return false;
            }
            continue;
        }
        if (!pkA->Map::IsEqual(pkB) || pkA->m_uiID != pkB->m_uiID) {
            return false;
        }
    }
    return true;
}

void NiTexturingProperty::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiProperty::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiTexturingProperty::ms_RTTI.GetName()));
    auto fnMapLines = [pkStrings](const Map* pkMap) {
        pkStrings->Add(NiGetViewerStringPointer("m_spTexture ", pkMap->GetTexture()));
        pkStrings->Add(GetClampModeText("Clamp Mode ", pkMap->GetClampMode()));
        pkStrings->Add(GetFilterModeText("Filter Mode", pkMap->GetFilterMode()));
        pkStrings->Add(NiGetViewerStringUnsigned("Texture Coord Index ", pkMap->GetTextureIndex()));
    };
    for (std::uint16_t i = 0; i < m_kMaps.GetSize(); ++i) {
        const Map* pkMap = m_kMaps.GetAt(i);
        if (!pkMap) {
            continue;
        }
        if (i < DECAL_BASE) {
            pkStrings->Add(NiGetViewerStringUnsigned(ni_texturing_property::g_apcSlotTitles[i], i));
        } else {
            char acTitle[64];
            std::snprintf(acTitle, sizeof(acTitle), "MultiTexture Decal Map %d", i - DECAL_BASE);
            pkStrings->Add(NiGetViewerStringUnsigned(acTitle, i));
        }
        if (i == BUMP_INDEX && pkMap->GetKind() == Map::KIND_BUMP) {
            const BumpMap* pkBump = static_cast<const BumpMap*>(pkMap);
            pkStrings->Add(NiGetViewerStringFloat("m_fLumaScale", pkBump->m_fLumaScale));
            pkStrings->Add(NiGetViewerStringFloat("m_fLumaOffset", pkBump->m_fLumaOffset));
            pkStrings->Add(NiGetViewerStringFloat("m_fBumpMat00", pkBump->m_fBumpMat00));
            pkStrings->Add(NiGetViewerStringFloat("m_fBumpMat01", pkBump->m_fBumpMat01));
            pkStrings->Add(NiGetViewerStringFloat("m_fBumpMat10", pkBump->m_fBumpMat10));
            pkStrings->Add(NiGetViewerStringFloat("m_fBumpMat11", pkBump->m_fBumpMat11));
        } else if (i == PARALLAX_INDEX && pkMap->GetKind() == Map::KIND_PARALLAX) {
            pkStrings->Add(NiGetViewerStringFloat("m_fParallaxOffset",
                                                  static_cast<const ParallaxMap*>(pkMap)->m_fParallaxOffset));
        }
        fnMapLines(pkMap);
    }
    if (m_pkShaderMaps) {
        for (std::uint16_t i = 0; i < m_pkShaderMaps->GetSize(); ++i) {
            const ShaderMap* pkMap = m_pkShaderMaps->GetAt(i);
            if (!pkMap) {
                continue;
            }
            pkStrings->Add(NiGetViewerStringUnsigned("Shader Map", i));
            pkStrings->Add(NiGetViewerStringUnsigned("m_uiID", pkMap->m_uiID));
            fnMapLines(pkMap);
        }
    }
}
