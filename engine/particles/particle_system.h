// A particle system: particle geometry whose particles are moved by a list of
// modifiers run in order on every update. The update work itself belongs to
// the particle code; the engine core keeps the list and finds modifiers by
// name.
#pragma once

#include "engine/main/particles.h"
#include "engine/main/tpointer_list.h"
#include "engine/particles/psys_modifier.h"

class NiParticleSystem : public NiParticles {
    NiDeclareRTTI;

public:
    NiParticleSystem() = default;
    // Releases every modifier.
    ~NiParticleSystem() override;

    // Appends the modifier at the end of the execution order (null is
    // ignored).
    void AddModifier(NiPSysModifier* pkModifier);
    std::uint32_t GetModifierCount() const { return m_kModifierList.GetSize(); }
    // The first modifier from the head whose name is the same shared string.
    NiPSysModifier* GetModifierByName(const NiSharedString& kName) const;

    // A system's clone (with its emitters, modifiers and controllers) is the
    // particle code's; until it exists the system is shared, never turned
    // into a plain particle geometry.
    NiObject* CreateClone(NiCloningProcess& kCloning) override { return NiObject::CreateClone(kCloning); }

protected:
    NiTPointerList<NiPSysModifierPtr> m_kModifierList;
};

using NiParticleSystemPtr = NiRefPtr<NiParticleSystem>;

class NiMeshParticleSystem : public NiParticleSystem {
    NiDeclareRTTI;

public:
    NiMeshParticleSystem() = default;
};
