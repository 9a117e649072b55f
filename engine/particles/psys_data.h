// Particle data of a particle system: the live particles of NiParticlesData
// plus the particles added during the current update, which the system
// commits when the update ends.
#pragma once

#include "engine/main/particles_data.h"

#include <cstdint>

class NiPSysData : public NiParticlesData {
    NiDeclareRTTI;

public:
    static constexpr std::uint16_t NO_ROOM = 0xFFFF;

    NiPSysData() = default;

    // The index of the next particle to emit in this update (counted from
    // the live count at the first call), or NO_ROOM at the capacity.
    virtual std::uint16_t AddParticle();
    std::uint16_t GetAddedParticleCount() const { return m_usAddedParticles; }
    std::uint16_t GetAddedParticlesBase() const { return m_usAddedParticlesBase; }
    // Forgets the added particles (the update has committed them).
    void ResetAddedParticles() { m_usAddedParticles = 0; }

protected:
    std::uint16_t m_usAddedParticles = 0;
    std::uint16_t m_usAddedParticlesBase = 0;
};

using NiPSysDataPtr = NiRefPtr<NiPSysData>;
