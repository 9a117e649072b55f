// A particle system: particle geometry whose particle data (NiPSysData) is
// changed by a list of modifiers, run in ascending order value on every
// update. In world space the particles' positions are world coordinates: the
// system's own world transform becomes the identity, so moving the system
// leaves the particles already out where they are.
//
// Updates run on the calling thread; the system never hands them to the
// task manager.
#pragma once

#include "engine/main/particles.h"
#include "engine/main/tpointer_list.h"
#include "engine/particles/psys_data.h"
#include "engine/particles/psys_modifier.h"

class NiParticleSystem : public NiParticles {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    // Last update time of a system never updated.
    static constexpr float NEVER_UPDATED = -3.402823466e+38f;

    NiParticleSystem() = default;
    // Releases every modifier (clearing the ones that point back here).
    ~NiParticleSystem() override;

    // Inserts the modifier before the first one of greater order (after
    // those of equal order) and points it at this system. Null is ignored.
    void AddModifier(NiPSysModifier* pkModifier);
    std::uint32_t GetModifierCount() const { return m_kModifierList.GetSize(); }
    // In list order; null past the count.
    NiPSysModifier* GetModifierAt(std::uint32_t uiIndex) const;
    // The first modifier from the head whose name is the same shared string.
    NiPSysModifier* GetModifierByName(const NiSharedString& kName) const;

    // The model data when it is particle-system data, else null.
    NiPSysData* GetPSysData() const { return NiDynamicCast<NiPSysData>(GetModelData()); }
    bool GetWorldSpace() const { return m_bWorldSpace; }
    void SetWorldSpace(bool bWorldSpace) { m_bWorldSpace = bWorldSpace; }
    float GetLastUpdateTime() const { return m_fLastUpdate; }
    void SetResetRequested(bool bRequested) { m_bResetRequested = bRequested; }
    bool GetResetRequested() const { return m_bResetRequested; }
    bool GetDynamicBounds() const { return m_bDynamicBounds; }
    void SetDynamicBounds(bool bDynamic) { m_bDynamicBounds = bDynamic; }
    // The world transform the scene graph computed (before world space
    // replaces it).
    const NiTransform& GetSceneWorldTransform() const { return m_kUnmodifiedWorld; }

    // Every modifier's InitializeParticle for the new particle, active or not.
    void InitializeParticle(std::uint16_t usIndex);
    // The per-frame entry of the update controller.
    virtual void UpdateSystem(float fTime);
    // The update proper: resolves the added particles, resets when asked to
    // or when time ran backwards, then runs the active modifiers.
    virtual void ApplyModifiers(float fTime);
    // Empties the system: no live particle, never updated, every modifier's
    // and modifier controller's reset.
    void ResetParticleSystem();

    // ---- scene graph
    void SetSelectiveUpdateFlags(bool& bSelectiveUpdate, bool bSelectiveUpdateTransforms,
                                 bool& bRigid) override;
    void UpdateDownwardPass(float fTime, bool bUpdateControllers) override;
    void UpdateSelectedDownwardPass(float fTime) override;
    void UpdateRigidDownwardPass(float fTime) override;
    void UpdateWorldData() override;
    void UpdateWorldBound() override;

    // ---- object model
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void ProcessClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    // Adds the modifiers through AddModifier, so they come out sorted. A
    // modifier that already belongs to a system (linked twice, or by two
    // systems) fails the load.
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    // Equal modifier counts, and each modifier equal to the other system's
    // modifier of the same name.
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    const NiRTTI* GetModelDataKind() const override { return &NiPSysData::ms_RTTI; }
    void CopyMembers(NiParticleSystem* pkDest, NiCloningProcess& kCloning);
    // The selective passes: world data and bound when bit 2 is set, the
    // controllers (with property controllers when bit 3 is set) between.
    void UpdateSelectedPass(float fTime);

    NiTPointerList<NiPSysModifierPtr> m_kModifierList;
    NiTransform m_kUnmodifiedWorld;
    float m_fLastUpdate = NEVER_UPDATED;
    bool m_bWorldSpace = true;
    bool m_bResetRequested = false;
    bool m_bDynamicBounds = false;
};

using NiParticleSystemPtr = NiRefPtr<NiParticleSystem>;

class NiMeshParticleSystem : public NiParticleSystem {
    NiDeclareRTTI;

public:
    NiMeshParticleSystem() = default;

    // Its clone (with the mesh data's node and pools) is the mesh system's
    // own; until it exists the system is shared, never turned into a plain
    // particle system.
    NiObject* CreateClone(NiCloningProcess& kCloning) override { return NiObject::CreateClone(kCloning); }
};
