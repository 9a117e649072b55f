// Controllers that move scene objects: one object's local transform from one
// interpolator, or the local transforms of many objects, one embedded blend
// interpolator per object (the slot a controller sequence binds to).
#pragma once

#include "engine/animation/interp_controller.h"

#include <cstdint>
#include <vector>

class NiAVObject;

class NiTransformController : public NiSingleInterpController {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiTransformController() = default;

    // Writes the valid parts of the interpolator's transform; a negative or
    // NaN scale is stored as 0.
    void Update(float fTime) override;
    bool DrivesTransform() const override { return true; }
    NiInterpolator* MakePoseInterpolator(std::uint16_t usIndex) override;
    void CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t usIndex) override;
    // An accumulating blend when bAccumulate is set.
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t usIndex, bool bManagerControlled,
                                               bool bAccumulate, float fWeightThreshold,
                                               std::uint8_t ucArraySize) override;
    bool IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t usIndex) const override;
    bool IsInterpTargetSupported(NiObjectNET* pkTarget) const override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    // Files before 10.1.0.104 link transform data, which the link step turns
    // into a transform interpolator.
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};

// The pose of an object's local transform.
NiQuatTransform NiGetLocalQuatTransform(const NiAVObject* pkObject);

// Slots are fixed when allocated. Slot targets other than the controller's
// own target are held counted, so a target that leaves the scene stays
// alive while its slot names it; the own target holds the controller in its
// chain and is not held back.
class NiMultiTargetTransformController : public NiInterpController {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiMultiTargetTransformController() = default;

    // Only on a new controller: count empty slots, each with a fresh blend.
    void AllocateSlots(std::uint16_t usCount);
    // The first free slot takes the target (which gets flag 0x0080); 0xFFFF
    // and nothing changed when every slot is taken.
    std::uint16_t AddSlotTarget(NiAVObject* pkTarget);
    NiAVObject* GetSlotTarget(std::uint16_t usIndex) const;
    // Empties the slot (its target keeps its flags).
    void ClearSlotTarget(std::uint16_t usIndex);

    // Every slot whose target is due for a selective update; scales are
    // stored as their absolute value.
    void Update(float fTime) override;
    void SetTarget(NiObjectNET* pkTarget) override;
    bool DrivesTransform() const override { return true; }
    bool IsTargetTypeSupported() const override;
    std::uint16_t GetSlotCount() const override { return static_cast<std::uint16_t>(m_kSlotInterps.size()); }
    const char* GetSlotName(std::uint16_t usIndex) const override;
    std::uint16_t FindSlotByName(const char* pcName) const override;
    NiInterpolator* GetSlotInterpolator(std::uint16_t usIndex) const override;
    void SetSlotInterpolator(NiInterpolator*, std::uint16_t) override {}
    void UpdateKeyTimeRange() override;
    NiInterpolator* MakePoseInterpolator(std::uint16_t usIndex) override;
    void CopyPoseToInterpolator(NiInterpolator*, std::uint16_t) override {}
    // The slot's own blend; the other arguments are ignored.
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t usIndex, bool bManagerControlled,
                                               bool bAccumulate, float fWeightThreshold,
                                               std::uint8_t ucArraySize) override;
    void GuaranteeTimeRange(float fStart, float fEnd) override;
    bool IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t usIndex) const override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    // Target links of -1 or outside the file's objects leave the slot empty.
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
    void ProcessClone(NiCloningProcess& kCloning) override;

private:
    void SetSlotTarget(std::uint16_t usIndex, NiAVObject* pkTarget);
    // Counted holds for every slot target but the controller's own target.
    void RefreshHolds();

    std::vector<NiRefPtr<NiBlendTransformInterpolator>> m_kSlotInterps;
    std::vector<NiAVObject*> m_kSlotTargets;
    std::vector<NiRefPtr<NiAVObject>> m_kSlotHolds;
};
