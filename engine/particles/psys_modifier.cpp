#include "engine/particles/psys_modifier.h"

#include "engine/main/engine_arrays.h"
#include "engine/system/raw_alloc.h"

NiImplementRTTI(NiPSysModifier, NiObject);
NiImplementRTTI(NiPSysBoundUpdateModifier, NiPSysModifier);
NiImplementRTTI(NiPSysFieldModifier, NiPSysModifier);
NiImplementRTTI(NiPSysAirFieldModifier, NiPSysFieldModifier);

NiPSysBoundUpdateModifier::~NiPSysBoundUpdateModifier() { NiFree(m_pkEntries); }

void NiPSysBoundUpdateModifier::SetUpdateSkip(std::int16_t sSkip) {
    m_sUpdateSkip = sSkip;
    // Freed first so every entry of the new block starts at zero bytes (a
    // zero point and value), whatever the old count was.
    ni_engine_arrays::ResizeArray(m_pkEntries, m_uiEntries, 0);
    ni_engine_arrays::ResizeArray(m_pkEntries, m_uiEntries,
                                  sSkip > 1 ? static_cast<std::uint32_t>(sSkip) : 1u);
}

void NiPSysAirFieldModifier::SetDirection(const NiPoint3& kDirection) {
    m_kDirection = kDirection;
    m_kUnitDirection = kDirection;
    if (kDirection.x == 0.0f && kDirection.y == 0.0f && kDirection.z == 0.0f) {
        m_kUnitDirection = NiPoint3(1.0f, 0.0f, 0.0f);
    } else {
        m_kUnitDirection.Unitize();
    }
}
