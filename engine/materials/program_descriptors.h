// The keys of the standard material's generated programs: a descriptor is an
// identifier followed by 32-bit words in which every field has a fixed bit
// range. The text form lists every field as "NAME = value", one per line.
#pragma once

#include "engine/main/ni_string.h"
#include "engine/main/shared_string.h"

#include <cstddef>
#include <cstdint>

// One field: an unsigned bit range of one word (bit 0 is the lowest).
struct NiProgramDescriptorField {
    const char* m_pcName;
    std::uint8_t m_ucWord;
    std::uint8_t m_ucFirstBit;
    std::uint8_t m_ucWidth;
};

// Descriptor with WORDS words; the field table fixes the layout.
template <std::uint32_t WORDS>
class NiProgramDescriptor {
public:
    static constexpr std::uint32_t WORD_COUNT = WORDS;

    std::uint32_t GetWord(std::uint32_t uiWord) const { return uiWord < WORDS ? m_auiWords[uiWord] : 0; }
    void SetWord(std::uint32_t uiWord, std::uint32_t uiValue) {
        if (uiWord < WORDS) {
            m_auiWords[uiWord] = uiValue;
        }
    }
    const NiSharedString& GetIdentifier() const { return m_kIdentifier; }
    const std::uint32_t* GetWords() const { return m_auiWords; }

protected:
    NiSharedString m_kIdentifier;
    std::uint32_t m_auiWords[WORDS] = {};
};

// The program name of a descriptor: every word as eight upper-case hex
// digits, joined by "-" (41 characters for a standard descriptor of four
// words, the reserved last word included). False, with an empty text, when
// the buffer is too small.
bool NiMakeProgramName(const std::uint32_t* puiWords, std::uint32_t uiWordCount, char* pcOut,
                       std::size_t stOutSize);

// Reads and writes of a field; a written value is cut to the field's width.
std::uint32_t NiGetDescriptorField(const std::uint32_t* puiWords, const NiProgramDescriptorField& kField);
void NiSetDescriptorField(std::uint32_t* puiWords, const NiProgramDescriptorField& kField,
                          std::uint32_t uiValue);

class NiStandardPixelProgramDescriptor : public NiProgramDescriptor<4> {
public:
    static constexpr std::uint32_t FIELD_COUNT = 53;
    static constexpr std::uint32_t UVSET_MAP_COUNT = 12;
    static const NiProgramDescriptorField ms_akFields[FIELD_COUNT];

    // Carries the identifier "NiStandardPixelProgramDescriptor".
    NiStandardPixelProgramDescriptor();

    // One line per field in layout order, no trailing newline.
    NiString ToString() const;

    // Field by name; 0 / ignored for an unknown name.
    std::uint32_t GetField(const char* pcName) const;
    void SetField(const char* pcName, std::uint32_t uiValue);

    // "UVSETFORMAP00" to "UVSETFORMAP11" by map index; 0 / ignored past 11.
    std::uint32_t GetUVSetForMap(std::uint32_t uiMap) const;
    void SetUVSetForMap(std::uint32_t uiMap, std::uint32_t uiUVSet);

    // Texture slots of the standard material, in their fixed order.
    enum TextureSlot : std::uint32_t {
        SLOT_PARALLAX = 0,
        SLOT_BASE = 1,
        SLOT_NORMAL = 2,
        SLOT_DARK = 3,
        SLOT_DETAIL = 4,
        SLOT_BUMP = 5,
        SLOT_GLOSS = 6,
        SLOT_GLOW = 7,
        SLOT_SHADER0 = 8,
        SLOT_DECAL0 = 13,
        SLOT_COUNT = 16,
    };
    // Sampler kinds past the texture slots: shadow maps of eight lights each.
    static constexpr std::uint32_t SAMPLER_DIR_SHADOW0 = 23;
    static constexpr std::uint32_t SAMPLER_POINT_SHADOW0 = 31;
    static constexpr std::uint32_t SAMPLER_SPOT_SHADOW0 = 39;
    static constexpr std::uint32_t SAMPLER_KIND_COUNT = 47;

    // Whether the map of a slot is present (decal slot 13 + k: more than k
    // decals).
    bool IsSlotPresent(std::uint32_t uiSlot) const;
    // The eight single maps, the five shader maps and the decal count.
    std::uint32_t GetMapCount() const;
    // UVSETFORMAPnn of an ordinal; -1 past 11.
    int GetUVSetForOrdinal(std::uint32_t uiOrdinal) const;
    // The largest UV output the present maps use, plus one (0 without maps).
    std::uint32_t GetLargestUVOutputPlusOne() const;
    // Present maps among slots 0..s, minus one (-1 when none).
    int GetSlotOrdinal(std::uint32_t uiSlot) const;
    // The UV output carrying a slot's coordinates; -1 without an ordinal.
    int GetSlotUVOutput(std::uint32_t uiSlot) const;
    // The sampler name and instance of a kind (0-46); false for kinds 16-22
    // and past the table.
    static bool GetSamplerName(std::uint32_t uiKind, NiSharedString& kName, std::uint32_t& uiInstance);
    // The predefined texture-transform constant id and instance of a slot;
    // false past slot 15.
    static bool GetTextureTransformConstant(std::uint32_t uiSlot, std::uint32_t& uiMapping,
                                            std::uint32_t& uiInstance);
};

// Four words like the pixel descriptor; the fourth is reserved (always 0
// from the builder) but enters names and hashes.
class NiStandardVertexProgramDescriptor : public NiProgramDescriptor<4> {
public:
    static constexpr std::uint32_t FIELD_COUNT = 46;
    static const NiProgramDescriptorField ms_akFields[FIELD_COUNT];

    // Carries the identifier "NiStandardVertexProgramDescriptor".
    NiStandardVertexProgramDescriptor();

    NiString ToString() const;

    std::uint32_t GetField(const char* pcName) const;
    void SetField(const char* pcName, std::uint32_t uiValue);

    // Output k (0-11): its 3-bit UV set and its texture-output flag; every
    // other bit stays. Past 11 the setter does nothing and the getter
    // leaves its outputs alone.
    void GetOutputUVUsage(std::uint32_t uiOutput, std::uint32_t& uiUVSet, bool& bTexOutput) const;
    void SetOutputUVUsage(std::uint32_t uiOutput, std::uint32_t uiUVSet, bool bTexOutput);
    static constexpr std::uint32_t UV_OUTPUT_COUNT = 12;
};
