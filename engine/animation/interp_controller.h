// Controllers driven by interpolators. An interpolator controller owns one or
// more interpolator slots; each update asks a slot's interpolator for a value
// at the scaled time and writes it into the target. Controller sequences find
// a slot by name and, when several animate it, put a blend interpolator into
// it; the controller is then manager-controlled and leaves the timing to them.
#pragma once

#include "engine/animation/interpolators.h"
#include "engine/main/shared_string.h"
#include "engine/main/time_controller.h"

#include <cstdint>

class NiExtraData;

class NiInterpController : public NiTimeController {
    NiDeclareRTTI;

public:
    static constexpr std::uint16_t INVALID_SLOT = 0xFFFF;
    static constexpr std::uint16_t MANAGER_CONTROLLED_MASK = BIT5_MASK;
    static constexpr std::uint16_t FORCE_UPDATE_MASK = BIT7_MASK;

    void Update(float fTime) override = 0;

    virtual std::uint16_t GetSlotCount() const = 0;
    // The slot's name for sequences; null for an unnamed slot.
    virtual const char* GetSlotName(std::uint16_t usIndex) const = 0;
    // INVALID_SLOT for none.
    virtual std::uint16_t FindSlotByName(const char* pcName) const = 0;
    virtual NiInterpolator* GetSlotInterpolator(std::uint16_t usIndex) const = 0;
    virtual void SetSlotInterpolator(NiInterpolator* pkInterpolator, std::uint16_t usIndex) = 0;
    // Key-time range from the interpolators (left alone when
    // manager-controlled).
    virtual void UpdateKeyTimeRange();
    // The ID sequences bind by besides the target and the class; null here.
    virtual const char* GetControllerID() const { return nullptr; }
    virtual NiInterpolator* MakePoseInterpolator(std::uint16_t usIndex) = 0;
    virtual void CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t usIndex) = 0;
    virtual NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t usIndex, bool bManagerControlled,
                                                       bool bAccumulate, float fWeightThreshold,
                                                       std::uint8_t ucArraySize) = 0;
    virtual void GuaranteeTimeRange(float fStart, float fEnd) = 0;
    virtual bool IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t usIndex) const = 0;

    bool GetManagerControlled() const { return (m_usFlags & MANAGER_CONTROLLED_MASK) != 0; }
    void SetManagerControlled(bool bOn) { SetFlagField(bOn ? 1u : 0u, MANAGER_CONTROLLED_MASK, 5); }
    // The next update runs even at an unchanged time.
    void ForceNextUpdate() { m_usFlags |= FORCE_UPDATE_MASK; }

    void LoadBinary(NiStream& kStream) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiInterpController();

    // The update pattern's time step: false when the controller does not
    // update now; otherwise m_fScaledTime is the time to evaluate at
    // (-FLT_MAX when manager-controlled).
    bool PrepareUpdate(float fTime, NiInterpolator* pkInterpolator);
};

using NiInterpControllerPtr = NiRefPtr<NiInterpController>;

class NiSingleInterpController : public NiInterpController {
    NiDeclareRTTI;

public:
    bool IsTargetTypeSupported() const override;
    std::uint16_t GetSlotCount() const override { return 1; }
    const char* GetSlotName(std::uint16_t) const override { return nullptr; }
    std::uint16_t FindSlotByName(const char*) const override { return 0; }
    NiInterpolator* GetSlotInterpolator(std::uint16_t = 0) const override { return m_spSlotInterp; }
    void SetSlotInterpolator(NiInterpolator* pkInterpolator, std::uint16_t = 0) override {
        m_spSlotInterp = pkInterpolator;
    }
    void UpdateKeyTimeRange() override;
    void GuaranteeTimeRange(float fStart, float fEnd) override;
    virtual bool IsInterpTargetSupported(NiObjectNET* pkTarget) const = 0;

    void LoadBinary(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
    void ProcessClone(NiCloningProcess& kCloning) override;

protected:
    NiSingleInterpController() = default;
    void CopyMembers(NiSingleInterpController* pkDest, NiCloningProcess& kCloning);

    // The update pattern's head: true when the interpolator is to be asked
    // for a value at m_fScaledTime.
    bool BeginUpdate(float fTime) { return PrepareUpdate(fTime, m_spSlotInterp) && m_spSlotInterp; }
    // Files before 10.1.0.104 link key data instead of an interpolator: the
    // record queues that link after the controller's own links.
    static bool HasLegacyDataLink(const NiStream& kStream);
    // The interpolator made over a file's legacy key data; constant data
    // becomes a pose.
    void AdoptLegacyInterpolator(NiInterpolator* pkInterpolator);

    NiInterpolatorPtr m_spSlotInterp;
};

class NiFloatInterpController : public NiSingleInterpController {
    NiDeclareRTTI;

public:
    NiInterpolator* MakePoseInterpolator(std::uint16_t usIndex) override;
    void CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t usIndex) override;
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t usIndex, bool bManagerControlled,
                                               bool bAccumulate, float fWeightThreshold,
                                               std::uint8_t ucArraySize) override;
    bool IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t usIndex) const override;
    virtual void GetTargetFloatValue(float& fValue) = 0;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiFloatInterpController() = default;
};

class NiBoolInterpController : public NiSingleInterpController {
    NiDeclareRTTI;

public:
    NiInterpolator* MakePoseInterpolator(std::uint16_t usIndex) override;
    void CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t usIndex) override;
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t usIndex, bool bManagerControlled,
                                               bool bAccumulate, float fWeightThreshold,
                                               std::uint8_t ucArraySize) override;
    bool IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t usIndex) const override;
    virtual void GetTargetBoolValue(bool& bValue) = 0;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiBoolInterpController() = default;
};

class NiPoint3InterpController : public NiSingleInterpController {
    NiDeclareRTTI;

public:
    NiInterpolator* MakePoseInterpolator(std::uint16_t usIndex) override;
    void CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t usIndex) override;
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t usIndex, bool bManagerControlled,
                                               bool bAccumulate, float fWeightThreshold,
                                               std::uint8_t ucArraySize) override;
    bool IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t usIndex) const override;
    virtual void GetTargetPoint3Value(NiPoint3& kValue) = 0;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiPoint3InterpController() = default;
};

// Animates an extra data of the target, found by its name.
class NiExtraDataController : public NiSingleInterpController {
    NiDeclareRTTI;

public:
    const NiSharedString& GetExtraDataName() const { return m_kExtraDataName; }
    // Finds the target's extra data of the name again.
    void SetExtraDataName(const NiSharedString& kName);
    NiExtraData* GetExtraData() const { return m_spExtraData; }
    const char* GetControllerID() const override { return m_kExtraDataName; }
    void SetTarget(NiObjectNET* pkTarget) override;
    // With a name set, the target must carry an extra data of that name.
    bool IsInterpTargetSupported(NiObjectNET* pkTarget) const override;

    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiExtraDataController() = default;
    void CopyMembers(NiExtraDataController* pkDest, NiCloningProcess& kCloning);
    void FindExtraData();

    NiSharedString m_kExtraDataName;
    NiRefPtr<NiExtraData> m_spExtraData;
};
