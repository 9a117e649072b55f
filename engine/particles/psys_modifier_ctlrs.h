// Controllers that drive one value of a named modifier of their particle
// system: the modifier's active flag (bool) or one float field. Files before
// interpolators carry the old key data, which becomes the interpolator at
// link time.
#pragma once

#include "engine/particles/psys_controllers.h"

class NiPSysModifierBoolCtlr : public NiPSysModifierCtlr {
    NiDeclareRTTI;

public:
    // Reads the interpolator at the scaled time and hands the value to the
    // modifier; nothing without a modifier.
    void Update(float fTime) override;
    NiInterpolator* MakePoseInterpolator(std::uint16_t usIndex) override;
    void CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t usIndex) override;
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t usIndex, bool bManagerControlled,
                                               bool bAccumulate, float fWeightThreshold,
                                               std::uint8_t ucArraySize) override;
    bool IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t usIndex) const override;
    virtual void GetModifierValue(bool& bValue) = 0;
    virtual void SetModifierValue(bool bValue) = 0;

    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiPSysModifierBoolCtlr() = default;
};

class NiPSysModifierFloatCtlr : public NiPSysModifierCtlr {
    NiDeclareRTTI;

public:
    void Update(float fTime) override;
    NiInterpolator* MakePoseInterpolator(std::uint16_t usIndex) override;
    void CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t usIndex) override;
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t usIndex, bool bManagerControlled,
                                               bool bAccumulate, float fWeightThreshold,
                                               std::uint8_t ucArraySize) override;
    bool IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t usIndex) const override;
    virtual void GetModifierValue(float& fValue) = 0;
    virtual void SetModifierValue(float fValue) = 0;

    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiPSysModifierFloatCtlr() = default;
};

// Switches the modifier on and off (SetActive only on a change).
class NiPSysModifierActiveCtlr : public NiPSysModifierBoolCtlr {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiPSysModifierActiveCtlr() = default;
    void GetModifierValue(bool& bValue) override;
    void SetModifierValue(bool bValue) override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};

// One float controller: its class, the value it reads and writes, and the
// modifier class its target's modifier must be.
#define NiDeclarePSysFloatCtlr(classname)                                   \
    class classname : public NiPSysModifierFloatCtlr {                      \
        NiDeclareRTTI;                                                      \
        NiDeclareCreateObject;                                              \
                                                                            \
    public:                                                                 \
        classname() = default;                                              \
        void GetModifierValue(float& fValue) override;                      \
        void SetModifierValue(float fValue) override;                       \
        bool IsInterpTargetSupported(NiObjectNET* pkTarget) const override; \
        NiObject* CreateClone(NiCloningProcess& kCloning) override;         \
        void GetViewerStrings(NiViewerStringsArray* pkStrings) override;    \
    }

NiDeclarePSysFloatCtlr(NiPSysInitialRotSpeedVarCtlr);
NiDeclarePSysFloatCtlr(NiPSysInitialRotSpeedCtlr);
NiDeclarePSysFloatCtlr(NiPSysInitialRotAngleVarCtlr);
NiDeclarePSysFloatCtlr(NiPSysInitialRotAngleCtlr);
NiDeclarePSysFloatCtlr(NiPSysGravityStrengthCtlr);
NiDeclarePSysFloatCtlr(NiPSysFieldMaxDistanceCtlr);
NiDeclarePSysFloatCtlr(NiPSysFieldMagnitudeCtlr);
NiDeclarePSysFloatCtlr(NiPSysFieldAttenuationCtlr);
NiDeclarePSysFloatCtlr(NiPSysEmitterSpeedCtlr);
NiDeclarePSysFloatCtlr(NiPSysEmitterPlanarAngleVarCtlr);
NiDeclarePSysFloatCtlr(NiPSysEmitterPlanarAngleCtlr);
NiDeclarePSysFloatCtlr(NiPSysEmitterLifeSpanCtlr);
NiDeclarePSysFloatCtlr(NiPSysEmitterInitialRadiusCtlr);
NiDeclarePSysFloatCtlr(NiPSysEmitterDeclinationVarCtlr);
NiDeclarePSysFloatCtlr(NiPSysEmitterDeclinationCtlr);
NiDeclarePSysFloatCtlr(NiPSysAirFieldSpreadCtlr);
NiDeclarePSysFloatCtlr(NiPSysAirFieldInheritVelocityCtlr);
NiDeclarePSysFloatCtlr(NiPSysAirFieldAirFrictionCtlr);

#undef NiDeclarePSysFloatCtlr
