#include "engine/main/viewer_strings.h"

#include "engine/system/raw_alloc.h"

#include <cstdarg>
#include <cstdio>
#include <new>

NiViewerStringsArray::~NiViewerStringsArray() {
    for (std::uint32_t i = 0; i < m_uiSize; ++i) {
        NiFree(m_ppcLines[i]);
    }
    NiFree(m_ppcLines);
}

void NiViewerStringsArray::Add(char* pcLine) {
    if (!pcLine) {
        return;
    }
    if (m_uiSize == m_uiMaxSize) {
        std::uint32_t uiNewMax = m_uiMaxSize ? m_uiMaxSize * 2 : 16;
        char** ppcNew = static_cast<char**>(NiRealloc(m_ppcLines, sizeof(char*) * uiNewMax));
        if (!ppcNew) {
            NiFree(pcLine);
            throw std::bad_alloc();
        }
        m_ppcLines = ppcNew;
        m_uiMaxSize = uiNewMax;
    }
    m_ppcLines[m_uiSize++] = pcLine;
}

char* NiAllocFormat(const char* pcFormat, ...) {
    va_list kArgs;
    va_start(kArgs, pcFormat);
    va_list kCopy;
    va_copy(kCopy, kArgs);
    int iLen = std::vsnprintf(nullptr, 0, pcFormat, kArgs);
    va_end(kArgs);
    if (iLen < 0) {
        va_end(kCopy);
        return nullptr;
    }
    char* pc = static_cast<char*>(NiMalloc(static_cast<std::size_t>(iLen) + 1));
    if (pc) {
        std::vsnprintf(pc, static_cast<std::size_t>(iLen) + 1, pcFormat, kCopy);
    }
    va_end(kCopy);
    return pc;
}

char* NiGetViewerStringHeader(const char* pcClassName) { return NiAllocFormat("--- %s ---", pcClassName); }
char* NiGetViewerStringPointer(const char* pcName, const void* pv) {
    return NiAllocFormat("%s = %p", pcName, pv);
}
char* NiGetViewerStringUnsigned(const char* pcName, std::uint32_t ui) {
    return NiAllocFormat("%s = %u", pcName, ui);
}
char* NiGetViewerStringSigned(const char* pcName, std::int32_t i) {
    return NiAllocFormat("%s = %d", pcName, i);
}
char* NiGetViewerStringFloat(const char* pcName, float f) {
    return NiAllocFormat("%s = %g", pcName, static_cast<double>(f));
}
char* NiGetViewerStringBool(const char* pcName, bool b) {
    return NiAllocFormat(b ? "%s = true" : "%s = false", pcName);
}
char* NiGetViewerStringText(const char* pcName, const char* pcText) {
    return pcText ? NiAllocFormat("%s = %s", pcName, pcText) : NiAllocFormat("%s = NULL", pcName);
}
char* NiGetViewerStringPoint(const char* pcName, float fX, float fY, float fZ) {
    return NiAllocFormat("%s = (%g,%g,%g)", pcName, static_cast<double>(fX), static_cast<double>(fY),
                         static_cast<double>(fZ));
}
char* NiGetViewerStringColor(const char* pcName, float fR, float fG, float fB) {
    return NiAllocFormat("%s = (%5.3f,%5.3f,%5.3f)", pcName, static_cast<double>(fR), static_cast<double>(fG),
                         static_cast<double>(fB));
}
char* NiGetViewerStringColorA(const char* pcName, float fR, float fG, float fB, float fA) {
    return NiAllocFormat("%s = (%5.3f,%5.3f,%5.3f,%5.3f)", pcName, static_cast<double>(fR),
                         static_cast<double>(fG), static_cast<double>(fB), static_cast<double>(fA));
}
char* NiGetViewerStringEnum(const char* pcName, std::uint32_t uiValue, const char* const* ppcNames,
                            std::uint32_t uiNumNames) {
    if (uiValue >= uiNumNames || !ppcNames[uiValue]) {
        return NiAllocFormat("%s = UNKNOWN!!!", pcName);
    }
    return NiAllocFormat("%s = %s", pcName, ppcNames[uiValue]);
}
