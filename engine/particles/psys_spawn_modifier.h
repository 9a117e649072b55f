// The spawn modifier: makes child particles from a parent particle when the
// parent dies or hits a collider. Its own update does nothing.
#pragma once

#include "engine/particles/psys_modifier.h"

#include <cstdint>

class NiPSysSpawnModifier : public NiPSysModifier {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiPSysSpawnModifier() = default;

    std::uint16_t GetNumSpawnGenerations() const { return m_usNumSpawnGenerations; }
    void SetNumSpawnGenerations(std::uint16_t us) { m_usNumSpawnGenerations = us; }
    float GetPercentageSpawned() const { return m_fPercentageSpawned; }
    void SetPercentageSpawned(float f) { m_fPercentageSpawned = f; }
    std::uint16_t GetMinNumToSpawn() const { return m_usMinNumToSpawn; }
    void SetMinNumToSpawn(std::uint16_t us) { m_usMinNumToSpawn = us; }
    std::uint16_t GetMaxNumToSpawn() const { return m_usMaxNumToSpawn; }
    void SetMaxNumToSpawn(std::uint16_t us) { m_usMaxNumToSpawn = us; }
    float GetSpawnSpeedChaos() const { return m_fSpawnSpeedChaos; }
    void SetSpawnSpeedChaos(float f) { m_fSpawnSpeedChaos = f; }
    float GetSpawnDirChaos() const { return m_fSpawnDirChaos; }
    void SetSpawnDirChaos(float f) { m_fSpawnDirChaos = f; }
    float GetLifeSpan() const { return m_fLifeSpan; }
    void SetLifeSpan(float f) { m_fLifeSpan = f; }
    float GetLifeSpanVar() const { return m_fLifeSpanVar; }
    void SetLifeSpanVar(float f) { m_fLifeSpanVar = f; }

    // Children of particle usIndex of pkParentSystem at fSpawnTime (the
    // moment of the event), born into this modifier's own system: none past
    // the last generation or when the percentage draw fails, else between
    // the minimum and maximum count (at least one).
    virtual void SpawnParticles(float fTime, float fSpawnTime, std::uint16_t usIndex,
                                NiParticleSystem* pkParentSystem);
    // One child: at the parent's position, its velocity turned by a random
    // cone around the parent's direction and scaled by the speed chaos.
    virtual void SpawnParticle(float fTime, float fSpawnTime, std::uint16_t usIndex,
                               NiParticleSystem* pkParentSystem);

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    std::uint16_t m_usNumSpawnGenerations = 1;
    float m_fPercentageSpawned = 1.0f;
    std::uint16_t m_usMinNumToSpawn = 1;
    std::uint16_t m_usMaxNumToSpawn = 1;
    float m_fSpawnSpeedChaos = 0.0f;
    float m_fSpawnDirChaos = 0.0f;
    float m_fLifeSpan = 0.0f;
    float m_fLifeSpanVar = 0.0f;
};
