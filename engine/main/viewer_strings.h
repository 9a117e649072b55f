// Viewer lines: each class describes its state as engine-allocated text lines
// ("--- Class ---" and "name = value"), appended after its base's lines.
#pragma once

#include "engine/system/mem_object.h"

#include <cstdint>

class NiViewerStringsArray : public NiMemObject {
public:
    NiViewerStringsArray() = default;
    NiViewerStringsArray(const NiViewerStringsArray&) = delete;
    NiViewerStringsArray& operator=(const NiViewerStringsArray&) = delete;
    ~NiViewerStringsArray();

    // Takes ownership of an engine-allocated line (null is ignored).
    void Add(char* pcLine);
    std::uint32_t GetSize() const { return m_uiSize; }
    const char* GetAt(std::uint32_t uiIndex) const {
        return uiIndex < m_uiSize ? m_ppcLines[uiIndex] : nullptr;
    }

private:
    char** m_ppcLines = nullptr;
    std::uint32_t m_uiSize = 0;
    std::uint32_t m_uiMaxSize = 0;
};

// Newly allocated lines that the caller (or the array) owns.
char* NiGetViewerStringHeader(const char* pcClassName);          // "--- %s ---"
char* NiGetViewerStringPointer(const char* pcName, const void* pv);  // "%s = %p"
char* NiGetViewerStringUnsigned(const char* pcName, std::uint32_t ui);  // "%s = %u"
char* NiGetViewerStringSigned(const char* pcName, std::int32_t i);      // "%s = %d"
char* NiGetViewerStringFloat(const char* pcName, float f);              // "%s = %g"
char* NiGetViewerStringBool(const char* pcName, bool b);  // "%s = true" / "%s = false"
char* NiGetViewerStringText(const char* pcName, const char* pcText);    // "%s = %s" or NULL
// printf-style, engine-allocated.
char* NiAllocFormat(const char* pcFormat, ...) __attribute__((format(printf, 1, 2)));
