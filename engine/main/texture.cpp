#include "engine/main/texture.h"

#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiTexture, NiObjectNET);

namespace ni_texture_list {
NiTexture* g_pkHead = nullptr;
NiTexture* g_pkTail = nullptr;
NiTexture::FormatPrefs g_kDefaultPrefs;
}  // namespace ni_texture_list

std::nullptr_t NiTexture::DiscardRefused(NiTexture* pkTexture) {
    if (pkTexture->GetRefCount() == 0) {
        delete pkTexture;
    }
    return nullptr;
}

const NiTexture::FormatPrefs& NiTexture::GetDefaultFormatPreferences() {
    return ni_texture_list::g_kDefaultPrefs;
}

void NiTexture::SetDefaultFormatPreferences(const FormatPrefs& kPrefs) {
    ni_texture_list::g_kDefaultPrefs = kPrefs;
}

NiTrackedCriticalSection& NiTexture::GetListCriticalSection() {
    static NiTrackedCriticalSection s_kLock;
    return s_kLock;
}

NiTexture::NiTexture() {
    NiLockScope<NiTrackedCriticalSection> kScope(GetListCriticalSection());
    m_pkPrev = ni_texture_list::g_pkTail;
    if (ni_texture_list::g_pkTail) {
        ni_texture_list::g_pkTail->m_pkNext = this;
    } else {
        ni_texture_list::g_pkHead = this;
    }
    ni_texture_list::g_pkTail = this;
}

NiTexture::~NiTexture() {
    delete m_pkRendererData;
    m_pkRendererData = nullptr;
    NiLockScope<NiTrackedCriticalSection> kScope(GetListCriticalSection());
    if (m_pkPrev) {
        m_pkPrev->m_pkNext = m_pkNext;
    } else {
        ni_texture_list::g_pkHead = m_pkNext;
    }
    if (m_pkNext) {
        m_pkNext->m_pkPrev = m_pkPrev;
    } else {
        ni_texture_list::g_pkTail = m_pkPrev;
    }
    m_pkPrev = m_pkNext = nullptr;
}

void NiTexture::SetRendererData(RendererData* pkData) {
    if (pkData == m_pkRendererData) {
        return;
    }
    delete m_pkRendererData;
    m_pkRendererData = pkData;
}

NiTexture* NiTexture::GetListHead() {
    NiLockScope<NiTrackedCriticalSection> kScope(GetListCriticalSection());
    return ni_texture_list::g_pkHead;
}

NiTexture* NiTexture::GetListTail() {
    NiLockScope<NiTrackedCriticalSection> kScope(GetListCriticalSection());
    return ni_texture_list::g_pkTail;
}

void NiTexture::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObjectNET::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiTexture::ms_RTTI.GetName()));
}
