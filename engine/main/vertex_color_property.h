// How vertex colours take part in lighting (type code 9). Flags: bit 3
// lighting mode, bits 4-5 source mode.
#pragma once

#include "engine/main/property.h"

class NiVertexColorProperty : public NiProperty {
    NiDeclareRTTI;
    NiDeclareCreateObject;
    NiDeclarePropertyDefault(NiVertexColorProperty);

public:
    enum SourceVertexMode : std::uint32_t {
        SOURCE_IGNORE = 0,
        SOURCE_EMISSIVE,
        SOURCE_AMB_DIFF,
        SOURCE_NUM_MODES,
    };
    enum LightingMode : std::uint32_t {
        LIGHTING_E = 0,
        LIGHTING_E_A_D,
        LIGHTING_NUM_MODES,
    };

    static constexpr std::uint16_t LIGHTINGMODE_MASK = 0x0008;
    static constexpr std::uint32_t LIGHTINGMODE_POS = 3;
    static constexpr std::uint16_t SOURCEMODE_MASK = 0x0030;
    static constexpr std::uint32_t SOURCEMODE_POS = 4;
    static constexpr std::uint16_t DEFAULT_FLAGS = 0x0008;

    NiVertexColorProperty() : NiProperty(DEFAULT_FLAGS) {}

    std::uint32_t Type() const override { return VERTEX_COLOR; }

    void SetSourceMode(SourceVertexMode e) { SetField(e, SOURCEMODE_MASK, SOURCEMODE_POS); }
    SourceVertexMode GetSourceMode() const {
        return static_cast<SourceVertexMode>(GetField(SOURCEMODE_MASK, SOURCEMODE_POS));
    }
    void SetLightingMode(LightingMode e) { SetField(e, LIGHTINGMODE_MASK, LIGHTINGMODE_POS); }
    LightingMode GetLightingMode() const {
        return static_cast<LightingMode>(GetField(LIGHTINGMODE_MASK, LIGHTINGMODE_POS));
    }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};

using NiVertexColorPropertyPtr = NiRefPtr<NiVertexColorProperty>;
