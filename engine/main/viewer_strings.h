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
char* NiGetViewerStringHeader(const char* pcClassName);                 // "--- %s ---"
char* NiGetViewerStringPointer(const char* pcName, const void* pv);     // "%s = %p"
char* NiGetViewerStringUnsigned(const char* pcName, std::uint32_t ui);  // "%s = %u"
char* NiGetViewerStringSigned(const char* pcName, std::int32_t i);      // "%s = %d"
char* NiGetViewerStringFloat(const char* pcName, float f);              // "%s = %g"
char* NiGetViewerStringBool(const char* pcName, bool b);                // "%s = true" / "%s = false"
char* NiGetViewerStringText(const char* pcName, const char* pcText);    // "%s = %s" or NULL
// "%s = (%g,%g,%g)"
char* NiGetViewerStringPoint(const char* pcName, float fX, float fY, float fZ);
// "%s = (%5.3f,%5.3f,%5.3f)" and "%s = (%5.3f,%5.3f,%5.3f,%5.3f)"
char* NiGetViewerStringColor(const char* pcName, float fR, float fG, float fB);
char* NiGetViewerStringColorA(const char* pcName, float fR, float fG, float fB, float fA);
// "%s = NAME" with the value's name from a table, or "%s = UNKNOWN!!!" for a
// value past its end.
char* NiGetViewerStringEnum(const char* pcName, std::uint32_t uiValue, const char* const* ppcNames,
                            std::uint32_t uiNumNames);
// printf-style, engine-allocated.
char* NiAllocFormat(const char* pcFormat, ...) __attribute__((format(printf, 1, 2)));
