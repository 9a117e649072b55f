// The standard material's summary of one geometry under its render state:
// four words of fixed bit fields. Two geometries with equal descriptors share
// one shader; the split into program descriptors reads the fields back.
#pragma once

#include "engine/materials/program_descriptors.h"

class NiStandardMaterialDescriptor : public NiProgramDescriptor<4> {
public:
    static constexpr std::uint32_t FIELD_COUNT = 42;
    static constexpr std::uint32_t MAP_ENTRY_COUNT = 12;
    // UVSETCOUNT has three bits.
    static constexpr std::uint32_t MAX_UVSET_COUNT = 7;
    static const NiProgramDescriptorField ms_akFields[FIELD_COUNT];

    // Carries the identifier "NiStandardMaterialDescriptor".
    NiStandardMaterialDescriptor();

    void SetIdentifier(const NiSharedString& kIdentifier) { m_kIdentifier = kIdentifier; }

    // Field by name; 0 / ignored for an unknown name.
    std::uint32_t GetField(const char* pcName) const;
    void SetField(const char* pcName, std::uint32_t uiValue);

    // The number of texture-coordinate sets; more than seven are stored as
    // seven instead of wrapping in the three-bit field.
    void SetUVSetCount(std::uint32_t uiCount);
    std::uint32_t GetUVSetCount() const { return GetField("UVSETCOUNT"); }

    // Present maps: the eight single maps, the five shader maps and the
    // decal count (0-16).
    std::uint32_t GetMapCount() const;
    // Map entry k (0-11): UV set and texture-transform bit. Other k leave
    // the outputs untouched / are ignored.
    void GetTextureUsage(std::uint32_t uiEntry, std::uint32_t& uiUVSet, bool& bTextureTransform) const;
    void SetTextureUsage(std::uint32_t uiEntry, std::uint32_t uiUVSet, bool bTextureTransform);

    // Raises the shadow-map bit of light i (0-7); other i are ignored.
    void SetShadowMapForLight(std::uint32_t uiLight);
    // Projected light / shadow map k (0-2): bit k of the clipped field
    // becomes the flag; bit k of the type field is set unless the mode is 1,
    // which clears it. The count fields stay as they are; other k are
    // ignored.
    void SetProjectedLight(std::uint32_t uiMap, bool bClipped, std::uint32_t uiMode);
    void SetProjectedShadow(std::uint32_t uiMap, bool bClipped, std::uint32_t uiMode);

    bool operator==(const NiStandardMaterialDescriptor& kOther) const;
};
