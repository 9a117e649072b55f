// Modifiers of a particle system: named steps that the system runs in
// ascending order value on every update, each of which can be switched off.
// A modifier keeps a plain pointer back to the one system whose list holds
// it.
#pragma once

#include "engine/main/ni_bound.h"
#include "engine/main/ni_point3.h"
#include "engine/main/object.h"
#include "engine/main/shared_string.h"

#include <cstdint>

class NiParticleSystem;
class NiPSysData;

class NiPSysModifier : public NiObject {
    NiDeclareRTTI;

public:
    ~NiPSysModifier() override = default;

    const NiSharedString& GetName() const { return m_kName; }
    void SetName(const NiSharedString& kName) { m_kName = kName; }
    std::uint32_t GetOrder() const { return m_uiOrder; }
    void SetOrder(std::uint32_t uiOrder) { m_uiOrder = uiOrder; }
    NiParticleSystem* GetSystemPointer() const { return m_pkTarget; }
    bool GetActive() const { return m_bActive; }

    // One step of the system's update at the time, over its data.
    virtual void Update(float fTime, NiPSysData* pkData) {}
    // A particle was just created in the slot (emitters and spawning).
    virtual void InitializeParticle(NiPSysData* pkData, std::uint16_t usIndex) {}
    // The system was reset.
    virtual void HandleReset() {}
    virtual void SetActive(bool bActive) { m_bActive = bActive; }
    virtual void SetSystemPointer(NiParticleSystem* pkTarget) { m_pkTarget = pkTarget; }

    // Name, order, the system link (read and not used: the system sets the
    // pointer when it adds the modifier) and the active flag.
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    // Same name (shared string), order and active flag.
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
    // A cloned modifier points at the clone of its system.
    void ProcessClone(NiCloningProcess& kCloning) override;

protected:
    NiPSysModifier() = default;
    NiPSysModifier(const char* pcName, std::uint32_t uiOrder) : m_kName(pcName), m_uiOrder(uiOrder) {}

    // Registers the clone; copies name, order, system pointer, active flag.
    void CopyMembers(NiPSysModifier* pkDest, NiCloningProcess& kCloning);

    NiSharedString m_kName;
    std::uint32_t m_uiOrder = 0;
    NiParticleSystem* m_pkTarget = nullptr;
    bool m_bActive = true;
};

using NiPSysModifierPtr = NiRefPtr<NiPSysModifier>;

// Recomputes the system's bound every (skip + 1) updates from the particles
// it keeps a point and a radius for. While a system holds it, the system's
// bound is worked out in world coordinates.
class NiPSysBoundUpdateModifier : public NiPSysModifier {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    struct Entry {
        NiPoint3 m_kPoint;
        float m_fValue;
    };

    NiPSysBoundUpdateModifier() = default;
    ~NiPSysBoundUpdateModifier() override;
    NiPSysBoundUpdateModifier(const NiPSysBoundUpdateModifier&) = delete;
    NiPSysBoundUpdateModifier& operator=(const NiPSysBoundUpdateModifier&) = delete;

    std::int16_t GetUpdateSkip() const { return m_sUpdateSkip; }
    // Stores the count and makes max(count, 1) zeroed entries.
    void SetUpdateSkip(std::int16_t sSkip);
    std::uint32_t GetEntryCount() const { return m_uiEntries; }
    // Each entry is a partial bound: centre and radius.
    const Entry* GetEntries() const { return m_pkEntries; }
    std::uint16_t GetCurrentSlot() const { return m_usCurrentSlot; }

    // Measures every k-th particle from the current slot into that slot's
    // partial bound and merges the partial bounds into the data's bound (for
    // mesh particle data, the particle-mesh node's world bound). Skip -1
    // picks the count from the capacity.
    void Update(float fTime, NiPSysData* pkData) override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

    // Clears the dynamic-bounds flag of the previous system, sets it on the
    // new one.
    void SetSystemPointer(NiParticleSystem* pkTarget) override;

private:
    // The number of partial bounds in use this update, at least 1.
    std::uint32_t SlotsInUse(std::uint32_t uiActive, std::uint32_t uiPerSlot) const;
    // Resets the unused slots, merges the used ones from the current slot
    // and moves the current slot on.
    NiBound MergeSlots(std::uint32_t k);

    std::int16_t m_sUpdateSkip = 0;
    std::uint16_t m_usCurrentSlot = 0;
    std::uint32_t m_uiEntries = 0;
    Entry* m_pkEntries = nullptr;  // engine-allocated
};
