#include "engine/main/shared_string.h"

#include "engine/main/global_string_table.h"

#include <strings.h>
#include <cstring>

NiSharedString::NiSharedString(const char* pcText) : m_pcHandle(NiGlobalStringTable::AddString(pcText)) {}

NiSharedString::NiSharedString(const NiSharedString& kOther) : m_pcHandle(kOther.m_pcHandle) {
    NiGlobalStringTable::IncRefCount(m_pcHandle);
}

NiSharedString::~NiSharedString() { Release(); }

void NiSharedString::Release() {
    const char* pcHandle = m_pcHandle;
    m_pcHandle = nullptr;
    NiGlobalStringTable::DecRefCount(pcHandle);
}

NiSharedString& NiSharedString::operator=(const char* pcText) {
    if (pcText == m_pcHandle) {
        return *this;
    }
    const char* pcNew = NiGlobalStringTable::AddString(pcText);
    Release();
    m_pcHandle = pcNew;
    return *this;
}

NiSharedString& NiSharedString::operator=(const NiSharedString& kOther) {
    if (kOther.m_pcHandle == m_pcHandle) {
        return *this;
    }
    NiGlobalStringTable::IncRefCount(kOther.m_pcHandle);
    const char* pcNew = kOther.m_pcHandle;
    Release();
    m_pcHandle = pcNew;
    return *this;
}

NiSharedString& NiSharedString::operator=(NiSharedString&& kOther) noexcept {
    if (this != &kOther) {
        Release();
        m_pcHandle = kOther.m_pcHandle;
        kOther.m_pcHandle = nullptr;
    }
    return *this;
}

std::uint32_t NiSharedString::GetLength() const { return NiGlobalStringTable::GetLength(m_pcHandle); }

bool NiSharedString::Equals(const char* pcText) const {
    if (pcText == m_pcHandle) {
        return true;
    }
    if (!pcText || !m_pcHandle) {
        return false;
    }
    return std::strcmp(m_pcHandle, pcText) == 0;
}

bool NiSharedString::Contains(const char* pcText) const {
    if (pcText == m_pcHandle) {
        return pcText != nullptr;
    }
    if (!pcText || !*pcText || !m_pcHandle) {
        return false;
    }
    std::uint32_t uiLength = GetLength();
    std::size_t stText = std::strlen(pcText);
    if (uiLength == 0) {
        return false;
    }
    for (std::uint32_t i = 0; i < uiLength; ++i) {
        if (strncasecmp(m_pcHandle + i, pcText, stText) == 0) {
            return true;
        }
    }
    return false;
}
