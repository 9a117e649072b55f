// Colliders: surfaces the particles bounce off. The colliders of a system
// form a chain that the collider manager starts; each holds the next.
#pragma once

#include "engine/main/object.h"

class NiPSysCollider : public NiObject {
    NiDeclareRTTI;

public:
    // Releases the next collider; a chain held by nobody else is released
    // link by link, so a long chain never recurses.
    ~NiPSysCollider() override;

    NiPSysCollider* GetNext() const { return m_spNext; }
    void SetNext(NiPSysCollider* pkNext) { m_spNext = pkNext; }

protected:
    NiPSysCollider() = default;

    NiRefPtr<NiPSysCollider> m_spNext;
};

using NiPSysColliderPtr = NiRefPtr<NiPSysCollider>;

class NiPSysPlanarCollider : public NiPSysCollider {
    NiDeclareRTTI;

public:
    NiPSysPlanarCollider() = default;
};

class NiPSysSphericalCollider : public NiPSysCollider {
    NiDeclareRTTI;

public:
    NiPSysSphericalCollider() = default;
};
