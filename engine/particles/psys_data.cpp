#include "engine/particles/psys_data.h"

NiImplementRTTI(NiPSysData, NiParticlesData);

std::uint16_t NiPSysData::AddParticle() {
    if (m_usAddedParticles == 0) {
        m_usAddedParticlesBase = m_usActiveVertices;
    }
    std::uint32_t uiNext = static_cast<std::uint32_t>(m_usAddedParticlesBase) + m_usAddedParticles;
    if (uiNext >= m_usVertices) {
        return NO_ROOM;
    }
    ++m_usAddedParticles;
    return static_cast<std::uint16_t>(uiNext);
}
