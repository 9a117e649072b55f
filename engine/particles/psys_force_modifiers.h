// Modifiers that push particles relative to a scene object: gravity (along
// an axis or towards a point), drag along an axis, and the bomb's push away
// from a point, axis or plane.
#pragma once

#include "engine/main/av_object.h"
#include "engine/particles/psys_modifier.h"

#include <cstdint>

// The scene-object link these modifiers share: resolved on linking, checked
// to be held by the file, and pointed at its clone when cloned together.
// (A code-sharing step only: the classes' records name NiPSysModifier as
// their base.)
class NiPSysObjectModifier : public NiPSysModifier {
public:
    NiAVObject* GetModifierObj() const { return m_pkObject; }
    void SetModifierObj(NiAVObject* pkObject) { m_pkObject = pkObject; }

    void LinkObject(NiStream& kStream) override;
    void AfterLink(NiStream& kStream) override;
    void ProcessClone(NiCloningProcess& kCloning) override;

protected:
    NiPSysObjectModifier() = default;
    bool IsEqualObject(const NiPSysObjectModifier* pkOther) const;
    const char* GetObjectName() const;

    NiAVObject* m_pkObject = nullptr;  // owned by the scene graph
};

class NiPSysGravityModifier : public NiPSysObjectModifier {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    enum ForceType : std::uint32_t { FORCE_PLANAR = 0, FORCE_SPHERICAL = 1 };

    NiPSysGravityModifier() = default;
    const NiPoint3& GetGravityAxis() const { return m_kGravityAxis; }
    void SetGravityAxis(const NiPoint3& k) { m_kGravityAxis = k; }
    float GetDecay() const { return m_fDecay; }
    void SetDecay(float f) { m_fDecay = f; }
    float GetStrength() const { return m_fStrength; }
    void SetStrength(float f) { m_fStrength = f; }
    std::uint32_t GetForceType() const { return m_eForceType; }
    void SetForceType(std::uint32_t e) { m_eForceType = e; }
    float GetTurbulence() const { return m_fTurbulence; }
    void SetTurbulence(float f) { m_fTurbulence = f; }
    float GetTurbulenceScale() const { return m_fTurbulenceScale; }
    void SetTurbulenceScale(float f) { m_fTurbulenceScale = f; }

    void Update(float fTime, NiPSysData* pkData) override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    NiPoint3 m_kGravityAxis{1.0f, 0.0f, 0.0f};
    float m_fDecay = 0.0f;
    float m_fStrength = 1.0f;
    std::uint32_t m_eForceType = FORCE_PLANAR;
    float m_fTurbulence = 1.0f;
    float m_fTurbulenceScale = 0.0f;
};

// A drag axis of zero length gives no axis to brake along: nothing happens.
class NiPSysDragModifier : public NiPSysObjectModifier {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiPSysDragModifier() = default;
    const NiPoint3& GetDragAxis() const { return m_kDragAxis; }
    void SetDragAxis(const NiPoint3& k) { m_kDragAxis = k; }
    float GetPercentage() const { return m_fPercentage; }
    void SetPercentage(float f) { m_fPercentage = f; }
    float GetRange() const { return m_fRange; }
    void SetRange(float f) { m_fRange = f; }
    float GetRangeFalloff() const { return m_fRangeFalloff; }
    void SetRangeFalloff(float f) { m_fRangeFalloff = f; }

    void Update(float fTime, NiPSysData* pkData) override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    NiPoint3 m_kDragAxis{1.0f, 0.0f, 0.0f};
    float m_fPercentage = 0.05f;
    float m_fRange = 3.402823466e+38f;
    float m_fRangeFalloff = 3.402823466e+38f;
};

// A particle the decay leaves no finite push for (decay 0 at the centre) is
// left alone.
class NiPSysBombModifier : public NiPSysObjectModifier {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    enum DecayType : std::uint32_t { NONE = 0, LINEAR = 1, EXPONENTIAL = 2 };
    enum SymmType : std::uint32_t { SPHERICAL = 0, CYLINDRICAL = 1, PLANAR = 2 };

    NiPSysBombModifier() = default;
    const NiPoint3& GetBombAxis() const { return m_kBombAxis; }
    void SetBombAxis(const NiPoint3& k) { m_kBombAxis = k; }
    float GetDecay() const { return m_fDecay; }
    void SetDecay(float f) { m_fDecay = f; }
    float GetDeltaV() const { return m_fDeltaV; }
    void SetDeltaV(float f) { m_fDeltaV = f; }
    std::uint32_t GetDecayType() const { return m_eDecayType; }
    void SetDecayType(std::uint32_t e) { m_eDecayType = e; }
    std::uint32_t GetSymmType() const { return m_eSymmType; }
    void SetSymmType(std::uint32_t e) { m_eSymmType = e; }

    void Update(float fTime, NiPSysData* pkData) override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    NiPoint3 m_kBombAxis{1.0f, 0.0f, 0.0f};
    float m_fDecay = 0.0f;
    float m_fDeltaV = 0.0f;
    std::uint32_t m_eDecayType = NONE;
    std::uint32_t m_eSymmType = SPHERICAL;
};
