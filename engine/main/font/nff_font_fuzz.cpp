// Fuzz target for the bitmap-font reader: any bytes load or are refused
// without crashing, and a loaded font measures and lays out text.
#include <cstddef>
#include <cstdint>

#include "engine/main/font/font.h"
#include "engine/main/font/font_string.h"
#include "engine/system/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NiMemoryStream kStream(data, static_cast<std::uint32_t>(size));
    NiFontPtr spFont = new NiFont(nullptr);
    if (!spFont->LoadFromStream(kStream)) return 0;
    for (std::uint8_t ucDirection = 0; ucDirection < 4; ++ucDirection) {
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        spFont->GetTextExtent(u"AB\nC\xE9\r\n", fWidth, fHeight, ucDirection);
        spFont->GetTextExtent("\xE9\x80\x7F", fWidth, fHeight, ucDirection);
    }
    float afCoords[4];
    std::uint32_t uiWidth = 0;
    std::uint32_t uiHeight = 0;
    for (std::uint32_t uiCode = 0; uiCode < 0x10000; uiCode += 251) {
        spFont->GetCharTexCoords(static_cast<std::uint16_t>(uiCode), afCoords, uiWidth, uiHeight);
    }
    NiFontStringPtr spString = new NiFontString(spFont, 0, 4, "A\rB\nCC", NiColorA(1, 1, 1, 1), 0);
    spString->SetText(u"longer text\nthan its capacity");
    return 0;
}
