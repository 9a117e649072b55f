// Single-interpolator controllers of lights, properties and visibility: the
// dimmer and colours of a light, the colours of a material, the texture of a
// flip book, the visibility of an object and one member of a texture
// transform. Each writes its interpolator's value into its target.
#pragma once

#include "engine/animation/interp_controller.h"
#include "engine/main/texturing_property.h"

#include <cstdint>
#include <string>
#include <vector>

class NiTexture;

class NiLightDimmerController : public NiFloatInterpController {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiLightDimmerController() = default;

    // The light's dimmer, and one more revision of the light.
    void Update(float fTime) override;
    bool IsInterpTargetSupported(NiObjectNET* pkTarget) const override;
    void GetTargetFloatValue(float& fValue) override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};

// A flip book: the float value picks one of the textures for one map of a
// texturing property (0-1023 standard maps, 1024 + k shader map k).
class NiFlipController : public NiFloatInterpController {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    static constexpr std::uint32_t SHADER_MAP_BASE = 1024;

    NiFlipController() = default;

    // The texture index of a value: value + 0.01 truncated, clamped to the
    // last texture; NaN gives 0 and values past 64 bits the last.
    static std::uint32_t TextureIndexFor(float fValue, std::uint32_t uiCount);

    // Grows the array to the index when needed; counted.
    void SetTexture(std::uint32_t uiIndex, NiTexture* pkTexture);
    NiTexture* GetTextureAt(std::uint32_t uiIndex) const;
    std::uint32_t GetTextureCount() const { return static_cast<std::uint32_t>(m_kTextures.size()); }
    std::uint32_t GetCurrentTexture() const { return m_uiCurrentTexture; }
    std::uint32_t GetAffectedMap() const { return m_uiTargetMap; }
    void SetAffectedMap(std::uint32_t uiMap) { m_uiTargetMap = uiMap; }
    // The next GetControllerID formats the map again.
    void ClearControllerIDText() { m_kIDText.clear(); }

    void Update(float fTime) override;
    // The affected map as decimal text, formatted on the first call.
    const char* GetControllerID() const override;
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t usIndex, bool bManagerControlled,
                                               bool bAccumulate, float fWeightThreshold,
                                               std::uint8_t ucArraySize) override;
    bool IsInterpTargetSupported(NiObjectNET* pkTarget) const override;
    void GetTargetFloatValue(float& fValue) override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    // Files before 10.1.0.104 hold a start time and a step instead of an
    // interpolator; the texture count is bounded by the bytes left.
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;

private:
    std::vector<NiRefPtr<NiTexture>> m_kTextures;
    std::uint32_t m_uiCurrentTexture = 0;
    std::uint32_t m_uiTargetMap = 0;
    mutable std::string m_kIDText;
    std::uint32_t m_uiLoadedTextures = 0;
};

// Switches an object's visibility: true clears its app-culled flag.
class NiVisController : public NiBoolInterpController {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiVisController() = default;

    void Update(float fTime) override;
    bool IsInterpTargetSupported(NiObjectNET* pkTarget) const override;
    void GetTargetBoolValue(bool& bValue) override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};

// Drives one member of the texture transform of one map of a texturing
// property.
class NiTextureTransformController : public NiFloatInterpController {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    enum Operation : std::uint32_t { TT_TRANSLATE_U = 0, TT_TRANSLATE_V, TT_ROTATE, TT_SCALE_U, TT_SCALE_V };

    NiTextureTransformController() = default;

    bool GetShaderMap() const { return m_bShaderMap; }
    void SetShaderMap(bool bShaderMap) { m_bShaderMap = bShaderMap; }
    std::uint32_t GetMapIndex() const { return m_uiMapIndex; }
    void SetMapIndex(std::uint32_t uiIndex) { m_uiMapIndex = uiIndex; }
    std::uint32_t GetOperation() const { return m_uiOperation; }
    void SetOperation(std::uint32_t uiOperation) { m_uiOperation = uiOperation; }
    // The map of the target the controller drives; null when none resolves.
    // Resolved at each call, so a map the property replaced is never used.
    NiTexturingProperty::Map* GetMap() const;

    void Update(float fTime) override;
    // "<shader map>-<map index>-TT_..." formatted on the first call.
    const char* GetControllerID() const override;
    bool IsInterpTargetSupported(NiObjectNET* pkTarget) const override;
    void GetTargetFloatValue(float& fValue) override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    // Files before 20.2.0.5 count map indices from 6 up two lower.
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    std::uint32_t m_uiMapKind = 0;
    bool m_bShaderMap = false;
    std::uint32_t m_uiMapIndex = 0;
    std::uint32_t m_uiOperation = TT_TRANSLATE_U;
    mutable std::string m_kIDText;
};

// Drives one colour of a material: the low three bits of the flags select
// ambient, diffuse, specular or emissive; the other bits are kept.
class NiMaterialColorController : public NiPoint3InterpController {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    enum : std::uint16_t { AMB = 0, DIFF = 1, SPEC = 2, SELF_ILLUM = 3, COLOR_MASK = 0x0007 };

    NiMaterialColorController() = default;

    std::uint16_t GetColorFlags() const { return m_usColorFlags; }
    void SetColorFlags(std::uint16_t usFlags) { m_usColorFlags = usFlags; }

    // Components clamped to 0..1 (NaN gives 0).
    void Update(float fTime) override;
    const char* GetControllerID() const override;
    bool IsInterpTargetSupported(NiObjectNET* pkTarget) const override;
    void GetTargetPoint3Value(NiPoint3& kValue) override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    std::uint16_t m_usColorFlags = 0;
};

// Drives the ambient (flag bit 0) or the diffuse and specular colours of a
// light; the other colours become black.
class NiLightColorController : public NiPoint3InterpController {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    static constexpr std::uint16_t AMBIENT_MASK = 0x0001;

    NiLightColorController() = default;

    std::uint16_t GetColorFlags() const { return m_usColorFlags; }
    void SetColorFlags(std::uint16_t usFlags) { m_usColorFlags = usFlags; }

    // Components clamped to 0..1 (NaN gives 0); three light revisions.
    void Update(float fTime) override;
    const char* GetControllerID() const override;
    bool IsInterpTargetSupported(NiObjectNET* pkTarget) const override;
    void GetTargetPoint3Value(NiPoint3& kValue) override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    std::uint16_t m_usColorFlags = 0;
};

// A colour component limited to 0..1; NaN gives 0.
float NiClampColorComponent(float fValue);
