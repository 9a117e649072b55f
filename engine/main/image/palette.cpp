#include "engine/main/image/palette.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/critical_section.h"
#include "engine/system/raw_alloc.h"

#include <cstring>
#include <new>

NiImplementRTTI(NiPalette, NiObject);
NiImplementCreateObject(NiPalette);

namespace ni_palette_list {
NiTrackedCriticalSection& Lock() {
    static NiTrackedCriticalSection s_kLock;
    return s_kLock;
}
NiPalette* g_pkHead = nullptr;
NiPalette* g_pkTail = nullptr;
}  // namespace ni_palette_list

NiPalette::NiPalette() { AddToList(); }

NiPalette::NiPalette(bool bAlpha, std::uint32_t uiEntries, const PaletteEntry* pkEntries) : m_bAlpha(bAlpha) {
    Allocate(uiEntries);
    if (pkEntries && uiEntries) {
        std::memcpy(m_pkPalette, pkEntries, sizeof(PaletteEntry) * uiEntries);
    }
    AddToList();
}

NiPalette::NiPalette(const NiPalette& kOther) : NiObject(), m_bAlpha(kOther.m_bAlpha) {
    Allocate(kOther.m_uiEntries);
    if (m_uiEntries) {
        std::memcpy(m_pkPalette, kOther.m_pkPalette, sizeof(PaletteEntry) * m_uiEntries);
    }
    AddToList();
}

NiPalette& NiPalette::operator=(const NiPalette& kOther) {
    if (this == &kOther) {
        return *this;
    }
    m_bAlpha = kOther.m_bAlpha;
    m_uiRevID = 1;
    if (m_uiEntries != kOther.m_uiEntries) {
        Allocate(kOther.m_uiEntries);
    }
    if (m_uiEntries) {
        std::memcpy(m_pkPalette, kOther.m_pkPalette, sizeof(PaletteEntry) * m_uiEntries);
    }
    return *this;
}

NiPalette::~NiPalette() {
    RemoveFromList();
    NiFree(m_pkPalette);
}

void NiPalette::Allocate(std::uint32_t uiEntries) {
    NiFree(m_pkPalette);
    m_pkPalette = nullptr;
    m_uiEntries = 0;
    if (uiEntries == 0) {
        return;
    }
    m_pkPalette = static_cast<PaletteEntry*>(NiMalloc(sizeof(PaletteEntry) * std::size_t{uiEntries}));
    if (!m_pkPalette) {
        throw std::bad_alloc();
    }
    std::memset(m_pkPalette, 0, sizeof(PaletteEntry) * std::size_t{uiEntries});
    m_uiEntries = uiEntries;
}

void NiPalette::SetEntries(const PaletteEntry* pkEntries) {
    if (pkEntries && m_uiEntries) {
        std::memmove(m_pkPalette, pkEntries, sizeof(PaletteEntry) * m_uiEntries);
    }
    MarkAsChanged();
}

// ------------------------------------------------------------------- the list

void NiPalette::AddToList() {
    NiLockScope<NiTrackedCriticalSection> kScope(ni_palette_list::Lock());
    m_pkPrev = ni_palette_list::g_pkTail;
    m_pkNext = nullptr;
    if (ni_palette_list::g_pkTail) {
        ni_palette_list::g_pkTail->m_pkNext = this;
    } else {
        ni_palette_list::g_pkHead = this;
    }
    ni_palette_list::g_pkTail = this;
}

void NiPalette::RemoveFromList() {
    NiLockScope<NiTrackedCriticalSection> kScope(ni_palette_list::Lock());
    if (m_pkPrev) {
        m_pkPrev->m_pkNext = m_pkNext;
    } else {
        ni_palette_list::g_pkHead = m_pkNext;
    }
    if (m_pkNext) {
        m_pkNext->m_pkPrev = m_pkPrev;
    } else {
        ni_palette_list::g_pkTail = m_pkPrev;
    }
    m_pkPrev = nullptr;
    m_pkNext = nullptr;
}

NiPalette* NiPalette::GetListHead() {
    NiLockScope<NiTrackedCriticalSection> kScope(ni_palette_list::Lock());
    return ni_palette_list::g_pkHead;
}

NiPalette* NiPalette::GetListTail() {
    NiLockScope<NiTrackedCriticalSection> kScope(ni_palette_list::Lock());
    return ni_palette_list::g_pkTail;
}

// ------------------------------------------------------------------ streaming

void NiPalette::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    std::uint8_t ucAlpha = 0;
    NiStreamLoadBinary(kStream, ucAlpha);
    m_bAlpha = ucAlpha != 0;
    std::uint32_t uiEntries = 0;
    NiStreamLoadBinary(kStream, uiEntries);
    if (!kStream.CheckBytesLeft(std::uint64_t{uiEntries} * 4)) {
        return;
    }
    if (uiEntries != m_uiEntries) {
        Allocate(uiEntries);
    }
    if (m_uiEntries) {
        kStream.ReadValues(m_pkPalette, m_uiEntries * 4, 1);
    }
}

void NiPalette::LinkObject(NiStream& kStream) { NiObject::LinkObject(kStream); }

bool NiPalette::RegisterStreamables(NiStream& kStream) { return NiObject::RegisterStreamables(kStream); }

void NiPalette::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(m_bAlpha ? 1 : 0));
    NiStreamSaveBinary(kStream, m_uiEntries);
    if (m_uiEntries) {
        kStream.WriteValues(m_pkPalette, m_uiEntries * 4, 1);
    }
}

bool NiPalette::IsEqual(NiObject* pkObject) {
    if (!NiObject::IsEqual(pkObject)) {
        return false;
    }
    NiPalette* pkOther = static_cast<NiPalette*>(pkObject);
    if (m_bAlpha != pkOther->m_bAlpha || m_uiEntries != pkOther->m_uiEntries) {
        return false;
    }
    return m_uiEntries == 0 ||
           std::memcmp(m_pkPalette, pkOther->m_pkPalette, sizeof(PaletteEntry) * m_uiEntries) == 0;
}

void NiPalette::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPalette::ms_RTTI.GetName()));
}
