// Force fields: modifiers that change particle velocities by where each
// particle lies relative to a scene object, the field object (gravity,
// vortex, radial push, drag, turbulence and air). They change velocities
// only; the position modifier turns velocities into motion.
#pragma once

#include "engine/main/av_object.h"
#include "engine/particles/psys_modifier.h"

class NiPSysFieldModifier : public NiPSysModifier {
    NiDeclareRTTI;

public:
    NiAVObject* GetFieldObj() const { return m_pkFieldObj; }
    void SetFieldObj(NiAVObject* pkObject) { m_pkFieldObj = pkObject; }
    float GetMagnitude() const { return m_fMagnitude; }
    void SetMagnitude(float f) { m_fMagnitude = f; }
    float GetAttenuation() const { return m_fAttenuation; }
    void SetAttenuation(float f) { m_fAttenuation = f; }
    bool GetUseMaxDistance() const { return m_bUseMaxDistance; }
    void SetUseMaxDistance(bool b) { m_bUseMaxDistance = b; }
    float GetMaxDistance() const { return m_fMaxDistance; }
    float GetMaxDistanceSqr() const { return m_fMaxDistanceSqr; }
    void SetMaxDistance(float f) {
        m_fMaxDistance = f;
        m_fMaxDistanceSqr = f * f;
    }

    // The shared record: the modifier's, the field object link, magnitude,
    // attenuation, use max distance and max distance.
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    // The field object must be one the file holds.
    void AfterLink(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
    void ProcessClone(NiCloningProcess& kCloning) override;

protected:
    NiPSysFieldModifier() = default;
    void CopyMembers(NiPSysFieldModifier* pkDest, NiCloningProcess& kCloning);
    // Outside the range: use max distance set and the squared distance
    // beyond the squared max distance.
    bool IsOutside(float fDistanceSqr) const { return m_bUseMaxDistance && fDistanceSqr > m_fMaxDistanceSqr; }
    // Whether the field acts at all on the data this update.
    bool HasWork(const NiPSysData* pkData) const;

    NiAVObject* m_pkFieldObj = nullptr;  // owned by the scene graph
    float m_fMagnitude = 0.0f;
    float m_fAttenuation = 0.0f;
    bool m_bUseMaxDistance = false;
    float m_fMaxDistance = 0.0f;
    float m_fMaxDistanceSqr = 0.0f;
};

// Pulls along a direction, weakened with distance by the attenuation
// (full strength within distance 1).
class NiPSysGravityFieldModifier : public NiPSysFieldModifier {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiPSysGravityFieldModifier() = default;
    const NiPoint3& GetDirection() const { return m_kDirection; }
    void SetDirection(const NiPoint3& kDirection);

    void Update(float fTime, NiPSysData* pkData) override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    NiPoint3 m_kDirection{0.0f, 1.0f, 0.0f};
    NiPoint3 m_kUnitDirection{0.0f, 1.0f, 0.0f};
};

// Spins particles around an axis through the field object.
class NiPSysVortexFieldModifier : public NiPSysFieldModifier {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiPSysVortexFieldModifier() = default;
    const NiPoint3& GetDirection() const { return m_kDirection; }
    void SetDirection(const NiPoint3& kDirection) { m_kDirection = kDirection; }

    void Update(float fTime, NiPSysData* pkData) override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    NiPoint3 m_kDirection{0.0f, 0.0f, 0.0f};
};

// Pushes particles away from the field object in proportion to their offset.
class NiPSysRadialFieldModifier : public NiPSysFieldModifier {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiPSysRadialFieldModifier() = default;
    float GetRadialType() const { return m_fRadialType; }
    void SetRadialType(float f) { m_fRadialType = f; }

    void Update(float fTime, NiPSysData* pkData) override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    float m_fRadialType = 0.0f;
};

// Slows particles down, optionally only their motion along a direction.
class NiPSysDragFieldModifier : public NiPSysFieldModifier {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiPSysDragFieldModifier() = default;
    bool GetUseDirection() const { return m_bUseDirection; }
    void SetUseDirection(bool b) { m_bUseDirection = b; }
    const NiPoint3& GetDirection() const { return m_kDirection; }
    void SetDirection(const NiPoint3& kDirection) { m_kDirection = kDirection; }

    // With use direction set and a zero direction the drag has no direction
    // to measure against and does nothing.
    void Update(float fTime, NiPSysData* pkData) override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    bool m_bUseDirection = false;
    NiPoint3 m_kDirection{0.0f, 0.0f, 0.0f};
};

// Random impulses, one kick every period (1 / frequency).
class NiPSysTurbulenceFieldModifier : public NiPSysFieldModifier {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiPSysTurbulenceFieldModifier() = default;
    float GetFrequency() const { return m_fFrequency; }
    // The period becomes 1 / frequency, or 10000 below a frequency of 0.0001.
    void SetFrequency(float fFrequency);
    float GetPeriod() const { return m_fPeriod; }

    void Update(float fTime, NiPSysData* pkData) override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    float m_fFrequency = 0.0f;
    float m_fPeriod = 10000.0f;
    float m_fLastKickTime = -3.402823466e+38f;
};

// Wind along a direction, with the field object's own motion when it
// inherits velocity, optionally spreading out in a cone.
class NiPSysAirFieldModifier : public NiPSysFieldModifier {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiPSysAirFieldModifier() = default;

    const NiPoint3& GetDirection() const { return m_kDirection; }
    const NiPoint3& GetUnitDirection() const { return m_kUnitDirection; }
    // Keeps the direction as given and a unit copy; a vector of length at
    // most 1e-6 gives the unit direction (1, 0, 0).
    void SetDirection(const NiPoint3& kDirection);
    float GetAirFriction() const { return m_fAirFriction; }
    void SetAirFriction(float f) { m_fAirFriction = f; }
    float GetInheritVelocity() const { return m_fInheritVelocity; }
    void SetInheritVelocity(float f) { m_fInheritVelocity = f; }
    bool GetInheritRotation() const { return m_bInheritRotation; }
    void SetInheritRotation(bool b) { m_bInheritRotation = b; }
    bool GetComponentOnly() const { return m_bComponentOnly; }
    void SetComponentOnly(bool b) { m_bComponentOnly = b; }
    bool GetEnableSpread() const { return m_bEnableSpread; }
    void SetEnableSpread(bool b) { m_bEnableSpread = b; }
    float GetSpread() const { return m_fSpread; }
    void SetSpread(float f) { m_fSpread = f; }

    void Update(float fTime, NiPSysData* pkData) override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    static constexpr float UNSET = 3.402823466e+38f;
    NiPoint3 m_kLastFieldPosition{UNSET, UNSET, UNSET};
    float m_fLastUpdateTime = UNSET;
    NiPoint3 m_kDirection{-1.0f, 0.0f, 0.0f};
    NiPoint3 m_kUnitDirection{-1.0f, 0.0f, 0.0f};
    float m_fAirFriction = 0.0f;
    float m_fInheritVelocity = 0.0f;
    bool m_bInheritRotation = false;
    bool m_bComponentOnly = false;
    bool m_bEnableSpread = false;
    float m_fSpread = 0.0f;
};
