#include "engine/main/ni_string.h"

#include <cstdio>
#include <cstring>

NiString NiString::FromInt(std::int32_t iValue) {
    char acBuffer[32];
    std::snprintf(acBuffer, sizeof(acBuffer), "%d", iValue);
    return NiString(acBuffer);
}

NiString& NiString::operator=(const char* pcText) {
    if (!pcText) {
        clear();
    } else if (pcText != c_str()) {
        assign(pcText);
    }
    return *this;
}

NiString& NiString::Concatenate(const char* pcText) {
    if (!pcText || !*pcText) {
        return *this;
    }
    // The text may be our own characters: measure and copy it before the
    // buffer can move.
    const std::string kCopy(pcText);
    append(kCopy);
    return *this;
}

void NiString::Replace(const char* pcFind, const char* pcReplacement) {
    if (!pcFind || !*pcFind) {
        return;
    }
    const std::string kFind(pcFind);
    const std::string kWith(pcReplacement ? pcReplacement : "");
    std::size_t stPos = 0;
    while ((stPos = find(kFind, stPos)) != npos) {
        replace(stPos, kFind.size(), kWith);
        stPos += kWith.size();
    }
}

std::int32_t NiString::Find(const char* pcText, std::uint32_t uiStart) const {
    if (!pcText || !*pcText || uiStart > size()) {
        return -1;
    }
    const std::size_t stPos = find(pcText, uiStart);
    return stPos == npos ? -1 : static_cast<std::int32_t>(stPos);
}

int NiString::Compare(const char* pcText) const {
    if (!pcText) {
        return empty() ? 0 : 1;
    }
    const int iResult = std::strcmp(c_str(), pcText);
    return iResult < 0 ? -1 : (iResult > 0 ? 1 : 0);
}

void NiString::UpdateLength() { resize(std::strlen(c_str())); }
