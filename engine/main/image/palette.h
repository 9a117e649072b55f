// A colour table of palettized images: red, green, blue and alpha bytes per
// entry. Every live palette is on one process-wide list.
#pragma once

#include "engine/main/object.h"

#include <cstdint>

class NiPalette : public NiObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    struct PaletteEntry {
        std::uint8_t m_ucRed;
        std::uint8_t m_ucGreen;
        std::uint8_t m_ucBlue;
        std::uint8_t m_ucAlpha;

        bool operator==(const PaletteEntry&) const = default;
    };

    // No entries.
    NiPalette();
    // Copies uiEntries entries (zeros when pkEntries is null).
    NiPalette(bool bAlpha, std::uint32_t uiEntries, const PaletteEntry* pkEntries);
    NiPalette(const NiPalette& kOther);
    // Copies the alpha flag, count and entries; the revision starts again.
    NiPalette& operator=(const NiPalette& kOther);
    ~NiPalette() override;

    bool GetHasAlpha() const { return m_bAlpha; }
    void SetHasAlpha(bool bAlpha) { m_bAlpha = bAlpha; }
    std::uint32_t GetNumEntries() const { return m_uiEntries; }
    PaletteEntry* GetEntries() { return m_pkPalette; }
    const PaletteEntry* GetEntries() const { return m_pkPalette; }
    // Copies as many entries as the palette holds.
    void SetEntries(const PaletteEntry* pkEntries);
    std::uint32_t GetRevisionID() const { return m_uiRevID; }
    void MarkAsChanged() { ++m_uiRevID; }

    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

    // The process-wide list of live palettes, oldest first.
    static NiPalette* GetListHead();
    static NiPalette* GetListTail();
    NiPalette* GetListNext() const { return m_pkNext; }
    NiPalette* GetListPrev() const { return m_pkPrev; }

private:
    void AddToList();
    void RemoveFromList();
    void Allocate(std::uint32_t uiEntries);

    bool m_bAlpha = false;
    std::uint32_t m_uiEntries = 0;
    std::uint32_t m_uiRevID = 1;
    PaletteEntry* m_pkPalette = nullptr;
    NiPalette* m_pkPrev = nullptr;
    NiPalette* m_pkNext = nullptr;
};

using NiPalettePtr = NiRefPtr<NiPalette>;
