// Modifiers of a particle's motion, life and looks: position, age and
// death, grow and fade, colour and rotation.
#pragma once

#include "engine/animation/key_data.h"
#include "engine/particles/psys_modifier.h"

#include <cstdint>

class NiPSysSpawnModifier;

// Moves each particle by its velocity over the time since its last update.
class NiPSysPositionModifier : public NiPSysModifier {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiPSysPositionModifier() = default;
    void Update(float fTime, NiPSysData* pkData) override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};

// Ages the particles and removes those past their life span (a particle
// whose age equals its life span lives on), optionally spawning from them.
class NiPSysAgeDeathModifier : public NiPSysModifier {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiPSysAgeDeathModifier() = default;
    bool GetSpawnOnDeath() const { return m_bSpawnOnDeath; }
    void SetSpawnOnDeath(bool b) { m_bSpawnOnDeath = b; }
    NiPSysSpawnModifier* GetSpawnModifier() const { return m_pkSpawnModifier; }
    void SetSpawnModifier(NiPSysSpawnModifier* pk) { m_pkSpawnModifier = pk; }

    void Update(float fTime, NiPSysData* pkData) override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void ProcessClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    // The spawn modifier must belong to a system the file holds.
    void AfterLink(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    bool m_bSpawnOnDeath = false;
    NiPSysSpawnModifier* m_pkSpawnModifier = nullptr;  // owned by a system
};

// Scales particles of one generation in while young and of another out
// while old; the size never drops below 0.0001.
class NiPSysGrowFadeModifier : public NiPSysModifier {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiPSysGrowFadeModifier() = default;
    float GetGrowTime() const { return m_fGrowTime; }
    void SetGrowTime(float f) { m_fGrowTime = f; }
    std::uint16_t GetGrowGeneration() const { return m_usGrowGeneration; }
    void SetGrowGeneration(std::uint16_t us) { m_usGrowGeneration = us; }
    float GetFadeTime() const { return m_fFadeTime; }
    void SetFadeTime(float f) { m_fFadeTime = f; }
    std::uint16_t GetFadeGeneration() const { return m_usFadeGeneration; }
    void SetFadeGeneration(std::uint16_t us) { m_usFadeGeneration = us; }

    void Update(float fTime, NiPSysData* pkData) override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    float m_fGrowTime = 0.0f;
    std::uint16_t m_usGrowGeneration = 0;
    float m_fFadeTime = 0.0f;
    std::uint16_t m_usFadeGeneration = 0;
};

// Colours the particles from colour keys by the fraction of their life
// (clamped to the keys' times); a particle without a life span keeps its
// colour.
class NiPSysColorModifier : public NiPSysModifier {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiPSysColorModifier() = default;

    NiColorData* GetColorData() const { return m_spColorData; }
    // Stores the data; the first and last key times become those of its
    // first and last key (0 and 0 without data or keys).
    void SetColorData(NiColorData* pkColorData);
    float GetFirstKeyTime() const { return m_fFirstKeyTime; }
    float GetLastKeyTime() const { return m_fLastKeyTime; }

    void Update(float fTime, NiPSysData* pkData) override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    // The colour data is saved with the modifier that holds it.
    bool RegisterStreamables(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void SaveBinary(NiStream& kStream) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    NiColorDataPtr m_spColorData;
    float m_fFirstKeyTime = 0.0f;
    float m_fLastKeyTime = 0.0f;
};

// Gives new particles a spin axis, angle and speed, and turns them.
class NiPSysRotationModifier : public NiPSysModifier {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiPSysRotationModifier() = default;
    float GetInitialRotSpeed() const { return m_fInitialRotSpeed; }
    void SetInitialRotSpeed(float f) { m_fInitialRotSpeed = f; }
    float GetInitialRotSpeedVar() const { return m_fInitialRotSpeedVar; }
    void SetInitialRotSpeedVar(float f) { m_fInitialRotSpeedVar = f; }
    float GetInitialRotAngle() const { return m_fInitialRotAngle; }
    void SetInitialRotAngle(float f) { m_fInitialRotAngle = f; }
    float GetInitialRotAngleVar() const { return m_fInitialRotAngleVar; }
    void SetInitialRotAngleVar(float f) { m_fInitialRotAngleVar = f; }
    const NiPoint3& GetInitialAxis() const { return m_kInitialAxis; }
    void SetInitialAxis(const NiPoint3& k) { m_kInitialAxis = k; }
    bool GetRandomInitialAxis() const { return m_bRandomInitialAxis; }
    void SetRandomInitialAxis(bool b) { m_bRandomInitialAxis = b; }
    bool GetRandomRotSpeedSign() const { return m_bRandomRotSpeedSign; }
    void SetRandomRotSpeedSign(bool b) { m_bRandomRotSpeedSign = b; }

    void Update(float fTime, NiPSysData* pkData) override;
    void InitializeParticle(NiPSysData* pkData, std::uint16_t usIndex) override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    // Files without per-particle speeds: every live particle gets the
    // initial speed.
    void AfterLink(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    float m_fInitialRotSpeed = 0.0f;
    float m_fInitialRotSpeedVar = 0.0f;
    float m_fInitialRotAngle = 0.0f;
    float m_fInitialRotAngleVar = 0.0f;
    NiPoint3 m_kInitialAxis{1.0f, 0.0f, 0.0f};
    bool m_bRandomInitialAxis = true;
    bool m_bRandomRotSpeedSign = false;
};
