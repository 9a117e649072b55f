// Controllers of particle-system modifiers: they find their modifier by name
// in the target system. The emitter controller drives an emitter's birth
// rate and visibility from interpolators; its key data keeps the birth-rate
// and visibility keys of older files. The update work is the particle
// code's, so the controllers here stay abstract.
#pragma once

#include "engine/animation/anim_keys.h"
#include "engine/animation/key_data.h"
#include "engine/animation/interp_controller.h"
#include "engine/main/shared_string.h"
#include "engine/particles/psys_modifier.h"

#include <cstdint>
#include <vector>

class NiPSysModifierCtlr : public NiSingleInterpController {
    NiDeclareRTTI;

public:
    const NiSharedString& GetModifierName() const { return m_kModifierName; }
    void SetModifierName(const NiSharedString& kName) { m_kModifierName = kName; }
    NiPSysModifier* GetModifier() const { return m_pkModifier; }
    // Looks the modifier name up in the target particle system and keeps the
    // result (null without a particle-system target or a match).
    void GetModifierPointerByName();
    // Sequences bind the controller by its modifier's name.
    const char* GetControllerID() const override { return m_kModifierName.c_str(); }
    // Sets the target, then finds the modifier again.
    void SetTarget(NiObjectNET* pkTarget) override;
    // A particle system holding a modifier of the controller's name, with
    // the controller's target set.
    bool IsInterpTargetSupported(NiObjectNET* pkTarget) const override;
    // The target system was reset (emptied); controllers that keep state of
    // their own start it again.
    virtual void HandleSystemReset() {}

    // The single-interpolator part, then the modifier name.
    void LoadBinary(NiStream& kStream) override;
    void AfterLink(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    // Same modifier name; both or neither with a modifier, equal ones.
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
    // The clone drives the clone of the modifier (or the same one when the
    // modifier was not cloned with it).
    void ProcessClone(NiCloningProcess& kCloning) override;

protected:
    NiPSysModifierCtlr() = default;
    void CopyMembers(NiPSysModifierCtlr* pkDest, NiCloningProcess& kCloning);
    // The target is a particle system whose modifier of the controller's
    // name exists; that modifier, else null.
    NiPSysModifier* FindTargetModifier(NiObjectNET* pkTarget) const;

    NiSharedString m_kModifierName;
    NiPSysModifier* m_pkModifier = nullptr;  // owned by the target system
};

class NiFloatInterpolator;
class NiBoolInterpolator;

class NiPSysEmitter;

// Births of a named emitter: slot 0 ("BirthRate") gives particles per
// second, slot 1 ("EmitterActive") switches emission on and off. Each update
// lays particles at regular intervals of 1 / rate over the stretches of
// controller time during which the emitter was on since the previous update
// and emits those that fall into the elapsed time, each with its exact age.
class NiPSysEmitterCtlr : public NiPSysModifierCtlr {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    static constexpr float NO_TIME = -3.402823466e+38f;

    NiPSysEmitterCtlr() = default;

    // The birth-rate interpolator is the controller's interpolator.
    NiInterpolator* GetVisibilityInterpolator() const { return m_spVisibilityInterpolator; }
    void SetVisibilityInterpolator(NiInterpolator* pkInterpolator) {
        m_spVisibilityInterpolator = pkInterpolator;
    }
    float GetLastEmissionTime() const { return m_fLastEmissionTime; }

    // The interpolators the update plays: a float (bool) interpolator itself;
    // of a float (bool) blend, its highest-weighted item; null otherwise.
    NiFloatInterpolator* GetEffectiveBirthRateInterpolator() const;
    NiBoolInterpolator* GetEffectiveVisibilityInterpolator() const;

    void Update(float fTime) override;
    // Inactive; the last emission time, the last time and (with the
    // start-time-at-start type) the start time forgotten.
    void Stop() override;
    // The target holds a modifier of the name that is an emitter.
    bool IsInterpTargetSupported(NiObjectNET* pkTarget) const override;

    std::uint16_t GetSlotCount() const override { return 2; }
    const char* GetSlotName(std::uint16_t usIndex) const override;
    std::uint16_t FindSlotByName(const char* pcName) const override;
    NiInterpolator* GetSlotInterpolator(std::uint16_t usIndex = 0) const override;
    void SetSlotInterpolator(NiInterpolator* pkInterpolator, std::uint16_t usIndex = 0) override;
    NiInterpolator* MakePoseInterpolator(std::uint16_t usIndex) override;
    void CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t usIndex) override {}
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t usIndex, bool bManagerControlled,
                                               bool bAccumulate, float fWeightThreshold,
                                               std::uint8_t ucArraySize) override;
    bool IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t usIndex) const override;
    void UpdateKeyTimeRange() override;
    void GuaranteeTimeRange(float fStart, float fEnd) override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void ProcessClone(NiCloningProcess& kCloning) override;
    // Files before 10.1.0.104 link an NiPSysEmitterCtlrData whose keys
    // become the two interpolators.
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    void CopyMembers(NiPSysEmitterCtlr* pkDest, NiCloningProcess& kCloning);

    // The two kinds of emitter-active interpolator.
    void EmitConstantActivity(NiPSysEmitter* pkEmitter, float fT, float fS0, NiFloatInterpolator* pkRate);
    void EmitKeyedActivity(NiPSysEmitter* pkEmitter, float fT, float fS0, NiBoolInterpolator* pkActive,
                           NiFloatInterpolator* pkRate);
    // The particles born at W0 + i / rate inside the window that fall into
    // the interval (start, end], aged at the interval's end.
    void EmitParticlesInWindow(NiPSysEmitter* pkEmitter, float fTime, float fEnd, float fStart, float fW0,
                               float fW1, float fRate);

    NiInterpolatorPtr m_spVisibilityInterpolator;
    NiFloatInterpolator* m_pkLastRateInterpolator = nullptr;  // compared only
    float m_fLastEmissionTime = NO_TIME;
    bool m_bLastActive = false;
    std::vector<float> m_kAges;
};

// Birth-rate (float) and emitter-active (bool) keys of an emitter
// controller. Clones of a controller share one data object.
class NiPSysEmitterCtlrData : public NiObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiPSysEmitterCtlrData()
        : m_kBirthRateKeys(NiAnimationKey::FLOATKEY), m_kVisibilityKeys(NiAnimationKey::BOOLKEY) {}

    // Free the keys held with their type's delete; with keys and a count
    // take them (made by the type's NewKeys), otherwise stay empty. A type
    // without a record for the content is refused (false; the array stays
    // the caller's).
    bool SetBirthRateKeys(NiFloatKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType) {
        return m_kBirthRateKeys.Replace(pkKeys, uiNumKeys, eType);
    }
    bool SetVisibilityKeys(NiBoolKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType) {
        return m_kVisibilityKeys.Replace(pkKeys, uiNumKeys, eType);
    }

    std::uint32_t GetNumBirthRateKeys() const { return m_kBirthRateKeys.GetNumKeys(); }
    NiFloatKey* GetBirthRateKeys() const { return static_cast<NiFloatKey*>(m_kBirthRateKeys.GetKeys()); }
    NiAnimationKey::KeyType GetBirthRateKeyType() const { return m_kBirthRateKeys.GetKeyType(); }
    std::uint8_t GetBirthRateKeySize() const { return m_kBirthRateKeys.GetKeySize(); }
    std::uint32_t GetNumVisibilityKeys() const { return m_kVisibilityKeys.GetNumKeys(); }
    NiBoolKey* GetVisibilityKeys() const { return static_cast<NiBoolKey*>(m_kVisibilityKeys.GetKeys()); }
    NiAnimationKey::KeyType GetVisibilityKeyType() const { return m_kVisibilityKeys.GetKeyType(); }
    std::uint8_t GetVisibilityKeySize() const { return m_kVisibilityKeys.GetKeySize(); }
    // The keys leave with the returned data objects (null for a track
    // without keys); the tracks are empty afterwards.
    NiFloatData* TakeBirthRateKeys();
    NiBoolData* TakeVisibilityKeys();

    // Each track is a count and, with keys, a key type and the keys; files
    // before 10.1.0.104 have no type for the emitter-active keys (hold keys).
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    // Both tracks equal: counts, key types, key sizes and keys.
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    NiKeyArray m_kBirthRateKeys;
    NiKeyArray m_kVisibilityKeys;
};
