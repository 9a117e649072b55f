// The collider manager: the modifier that runs a system's chain of colliders
// over every particle of an update.
#pragma once

#include "engine/particles/psys_colliders.h"
#include "engine/particles/psys_modifier.h"

class NiPSysColliderManager : public NiPSysModifier {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiPSysColliderManager() = default;

    NiPSysCollider* GetColliders() const { return m_spColliders; }
    void SetColliders(NiPSysCollider* pkCollider) { m_spColliders = pkCollider; }
    // Whether the collider is in the chain.
    bool HoldsCollider(const NiPSysCollider* pkCollider) const;

    // Places the chain, then for each particle the earliest collision since
    // the system's last update is resolved; the particle's last update time
    // becomes the collision time (or the system's last update time).
    void Update(float fTime, NiPSysData* pkData) override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void ProcessClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    NiPSysColliderPtr m_spColliders;
};
