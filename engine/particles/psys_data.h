// Particle data of a particle system: the particles of NiParticlesData plus
// one record per particle (velocity, age, life span, last update time,
// generation) and an optional rotation speed. Particles emitted during an
// update are placed behind the live ones and join them when the next update
// resolves them, so the modifiers of one update see a stable live count.
#pragma once

#include "engine/main/ni_point3.h"
#include "engine/main/particles_data.h"

#include <cstdint>

struct NiParticleInfo {
    NiPoint3 m_kVelocity{0.0f, 0.0f, 0.0f};
    float m_fAge = 0.0f;
    float m_fLifeSpan = 0.0f;
    float m_fLastUpdate = 0.0f;
    std::uint16_t m_usGeneration = 0;
    std::uint16_t m_usCode = 0;

    bool operator==(const NiParticleInfo& kOther) const {
        return m_kVelocity == kOther.m_kVelocity && m_fAge == kOther.m_fAge &&
               m_fLifeSpan == kOther.m_fLifeSpan && m_fLastUpdate == kOther.m_fLastUpdate &&
               m_usGeneration == kOther.m_usGeneration && m_usCode == kOther.m_usCode;
    }
};

class NiPSysData : public NiParticlesData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    static constexpr std::uint16_t NO_ROOM = 0xFFFF;

    NiPSysData() = default;
    // Room for usCapacity particles, none live: positions at the origin,
    // radii and sizes 1, records at their defaults; colours (opaque white)
    // and rotation angles, axes and speeds (zero) only when asked for.
    NiPSysData(std::uint16_t usCapacity, bool bHasColors, bool bHasRotations);
    ~NiPSysData() override;
    NiPSysData(const NiPSysData&) = delete;
    NiPSysData& operator=(const NiPSysData&) = delete;

    NiParticleInfo* GetParticleInfo() const { return m_pkParticleInfo; }
    float* GetRotationSpeeds() const { return m_pfRotationSpeeds; }
    // Each frees the array held and takes the given one (engine-allocated,
    // capacity entries; null for none).
    void SetParticleInfo(NiParticleInfo* pkInfo);
    void SetRotationSpeeds(float* pfSpeeds);

    // The slot of the next particle of this update (counted from the live
    // count at the first call), or NO_ROOM at the capacity. The caller fills
    // the slot.
    virtual std::uint16_t AddParticle();
    std::uint16_t GetAddedParticleCount() const { return m_usAddedParticles; }
    std::uint16_t GetAddedParticlesBase() const { return m_usAddedParticlesBase; }
    // The added particles become live; when particles were removed after
    // they were placed, they move down into the gap.
    void ResolveAddedParticles();
    // Clears the added count and base (a reset of the system).
    void ClearAddedParticles() {
        m_usAddedParticles = 0;
        m_usAddedParticlesBase = 0;
    }
    // The base's removal, then the record and rotation speed of the last
    // live particle move into the slot.
    void RemoveParticle(std::uint16_t usIndex) override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiParticleInfo* m_pkParticleInfo = nullptr;  // engine-allocated
    float* m_pfRotationSpeeds = nullptr;         // engine-allocated
    std::uint16_t m_usAddedParticles = 0;
    std::uint16_t m_usAddedParticlesBase = 0;
};

using NiPSysDataPtr = NiRefPtr<NiPSysData>;
