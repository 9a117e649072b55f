// Shared pieces of the particle tests: a system with particle data of a
// given capacity and particles placed directly into it.
#pragma once

#include "engine/main/ni_point3.h"
#include "engine/particles/particle_system.h"

#include <cstdint>

struct NiTestParticle {
    NiPoint3 m_kPosition{0.0f, 0.0f, 0.0f};
    NiPoint3 m_kVelocity{0.0f, 0.0f, 0.0f};
    float m_fAge = 0.0f;
    float m_fLifeSpan = 10.0f;
    float m_fLastUpdate = 0.0f;
    std::uint16_t m_usGeneration = 0;
};

// A world-space system holding new particle data of the capacity.
NiParticleSystem* NiMakeTestSystem(std::uint16_t usCapacity, bool bHasColors = false,
                                   bool bHasRotations = false);
// Places the particle behind the live ones and makes it live; its index.
std::uint16_t NiAddTestParticle(NiPSysData* pkData, const NiTestParticle& kParticle);
