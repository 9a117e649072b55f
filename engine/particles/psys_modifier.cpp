#include "engine/particles/psys_modifier.h"

#include "engine/system/raw_alloc.h"

#include <new>

NiImplementRTTI(NiPSysModifier, NiObject);
NiImplementRTTI(NiPSysBoundUpdateModifier, NiPSysModifier);
NiImplementRTTI(NiPSysFieldModifier, NiPSysModifier);
NiImplementRTTI(NiPSysAirFieldModifier, NiPSysFieldModifier);

NiPSysBoundUpdateModifier::~NiPSysBoundUpdateModifier() { NiFree(m_pkEntries); }

void NiPSysBoundUpdateModifier::SetUpdateSkip(std::int16_t sSkip) {
    m_sUpdateSkip = sSkip;
    NiFree(m_pkEntries);
    m_pkEntries = nullptr;
    m_uiEntries = 0;
    std::uint32_t uiCount = sSkip > 1 ? static_cast<std::uint32_t>(sSkip) : 1u;
    m_pkEntries = static_cast<Entry*>(NiMalloc(uiCount * sizeof(Entry)));
    if (!m_pkEntries) {
        throw std::bad_alloc();
    }
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        m_pkEntries[i].m_kPoint = NiPoint3(0.0f, 0.0f, 0.0f);
        m_pkEntries[i].m_fValue = 0.0f;
    }
    m_uiEntries = uiCount;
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
