// Fog (type code 2). Flags: bit 0 fog on, bits 1-2 fog function; a depth and
// a colour.
#pragma once

#include "engine/main/ni_color.h"
#include "engine/main/property.h"

class NiFogProperty : public NiProperty {
    NiDeclareRTTI;
    NiDeclareCreateObject;
    NiDeclarePropertyDefault(NiFogProperty);

public:
    enum FogFunction : std::uint32_t {
        FOG_Z_LINEAR = 0,
        FOG_RANGE_SQ,
        FOG_VERTEX_ALPHA,
        FOG_MAX_FUNCTIONS,
    };

    static constexpr std::uint16_t FOG_MASK = 0x0001;
    static constexpr std::uint16_t FOG_FUNC_MASK = 0x0006;
    static constexpr std::uint32_t FOG_FUNC_POS = 1;

    NiFogProperty() : NiProperty(0) {}

    std::uint32_t Type() const override { return FOG; }

    void SetFog(bool b) { SetBit(b, FOG_MASK); }
    bool GetFog() const { return GetBit(FOG_MASK); }
    void SetFogFunction(FogFunction e) { SetField(e, FOG_FUNC_MASK, FOG_FUNC_POS); }
    FogFunction GetFogFunction() const {
        return static_cast<FogFunction>(GetField(FOG_FUNC_MASK, FOG_FUNC_POS));
    }
    void SetDepth(float f) { m_fDepth = f; }
    float GetDepth() const { return m_fDepth; }
    void SetFogColor(const NiColor& k) { m_kColor = k; }
    const NiColor& GetFogColor() const { return m_kColor; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    float m_fDepth = 1.0f;
    NiColor m_kColor{0.0f, 0.0f, 0.0f};
};

using NiFogPropertyPtr = NiRefPtr<NiFogProperty>;
