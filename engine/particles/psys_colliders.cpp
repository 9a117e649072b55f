#include "engine/particles/psys_colliders.h"

#include <utility>

NiImplementRTTI(NiPSysCollider, NiObject);
NiImplementRTTI(NiPSysPlanarCollider, NiPSysCollider);
NiImplementRTTI(NiPSysSphericalCollider, NiPSysCollider);

NiPSysCollider::~NiPSysCollider() {
    NiRefPtr<NiPSysCollider> spNext = std::move(m_spNext);
    while (spNext && spNext->GetRefCount() == 1) {
        NiRefPtr<NiPSysCollider> spAfter = std::move(spNext->m_spNext);
        spNext = std::move(spAfter);
    }
}
