// Modifiers of a particle system: named steps run in list order on every
// update, each of which can be switched off. Only the members the engine
// core needs live here; the modifiers' update work is the particle code's.
#pragma once

#include "engine/main/ni_point3.h"
#include "engine/main/object.h"
#include "engine/main/shared_string.h"

#include <cstdint>

class NiPSysModifier : public NiObject {
    NiDeclareRTTI;

public:
    ~NiPSysModifier() override = default;

    const NiSharedString& GetName() const { return m_kName; }
    void SetName(const NiSharedString& kName) { m_kName = kName; }
    bool GetActive() const { return m_bActive; }
    virtual void SetActive(bool bActive) { m_bActive = bActive; }

protected:
    NiPSysModifier() = default;

    NiSharedString m_kName;
    bool m_bActive = true;
};

using NiPSysModifierPtr = NiRefPtr<NiPSysModifier>;

// Recomputes the system's bound every (skip + 1) updates from the particles
// it keeps a point and a radius for.
class NiPSysBoundUpdateModifier : public NiPSysModifier {
    NiDeclareRTTI;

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
    const Entry* GetEntries() const { return m_pkEntries; }

private:
    std::int16_t m_sUpdateSkip = 0;
    std::uint32_t m_uiEntries = 0;
    Entry* m_pkEntries = nullptr;  // engine-allocated
};

// A force field acting on the particles.
class NiPSysFieldModifier : public NiPSysModifier {
    NiDeclareRTTI;

protected:
    NiPSysFieldModifier() = default;
};

class NiPSysAirFieldModifier : public NiPSysFieldModifier {
    NiDeclareRTTI;

public:
    NiPSysAirFieldModifier() = default;

    const NiPoint3& GetDirection() const { return m_kDirection; }
    const NiPoint3& GetUnitDirection() const { return m_kUnitDirection; }
    // Keeps the direction as given and a unit copy ((1, 0, 0) for zero).
    void SetDirection(const NiPoint3& kDirection);

private:
    NiPoint3 m_kDirection{0.0f, 0.0f, 0.0f};
    NiPoint3 m_kUnitDirection{1.0f, 0.0f, 0.0f};
};
