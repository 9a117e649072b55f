// The one-bit properties: bit 0 of the flags word switches one render state
// (dithering, smooth shading, specular lighting, wireframe drawing). Only bit
// 0 takes part in equality; the other bits are kept as loaded.
#pragma once

#include "engine/main/property.h"

// Bit 0: dithering on.
class NiDitherProperty : public NiProperty {
    NiDeclareRTTI;
    NiDeclareCreateObject;
    NiDeclarePropertyDefault(NiDitherProperty);

public:
    static constexpr std::uint16_t DEFAULT_FLAGS = 0x0000;

    NiDitherProperty() : NiProperty(DEFAULT_FLAGS) {}

    std::uint32_t Type() const override { return DITHER; }
    void SetDither(bool b) { SetBit(b, 0x0001); }
    bool GetDither() const { return GetBit(0x0001); }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};

using NiDitherPropertyPtr = NiRefPtr<NiDitherProperty>;

// Bit 0: smooth shading on.
class NiShadeProperty : public NiProperty {
    NiDeclareRTTI;
    NiDeclareCreateObject;
    NiDeclarePropertyDefault(NiShadeProperty);

public:
    static constexpr std::uint16_t DEFAULT_FLAGS = 0x0001;

    NiShadeProperty() : NiProperty(DEFAULT_FLAGS) {}

    std::uint32_t Type() const override { return SHADE; }
    void SetSmooth(bool b) { SetBit(b, 0x0001); }
    bool GetSmooth() const { return GetBit(0x0001); }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};

using NiShadePropertyPtr = NiRefPtr<NiShadeProperty>;

// Bit 0: specular lighting on.
class NiSpecularProperty : public NiProperty {
    NiDeclareRTTI;
    NiDeclareCreateObject;
    NiDeclarePropertyDefault(NiSpecularProperty);

public:
    static constexpr std::uint16_t DEFAULT_FLAGS = 0x0000;

    NiSpecularProperty() : NiProperty(DEFAULT_FLAGS) {}

    std::uint32_t Type() const override { return SPECULAR; }
    void SetSpecular(bool b) { SetBit(b, 0x0001); }
    bool GetSpecular() const { return GetBit(0x0001); }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};

using NiSpecularPropertyPtr = NiRefPtr<NiSpecularProperty>;

// Bit 0: wireframe drawing on.
class NiWireframeProperty : public NiProperty {
    NiDeclareRTTI;
    NiDeclareCreateObject;
    NiDeclarePropertyDefault(NiWireframeProperty);

public:
    static constexpr std::uint16_t DEFAULT_FLAGS = 0x0000;

    NiWireframeProperty() : NiProperty(DEFAULT_FLAGS) {}

    std::uint32_t Type() const override { return WIREFRAME; }
    void SetWireframe(bool b) { SetBit(b, 0x0001); }
    bool GetWireframe() const { return GetBit(0x0001); }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};

using NiWireframePropertyPtr = NiRefPtr<NiWireframeProperty>;
