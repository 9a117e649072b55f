// The accumulating transform blend: instead of mixing its items' current
// transforms it mixes their motion since the previous update and adds that
// to a running transform, so that looping cycles (a walk) keep their gains at
// each wrap and switching items continues from where the object stands.
#pragma once

#include "engine/animation/interpolators.h"
#include "engine/main/ni_matrix3.h"

#include <cstdint>
#include <vector>

class NiBlendAccumTransformInterpolator : public NiBlendInterpolator {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    // One record per item slot.
    struct AccumItem {
        float m_fPrevTime = -FLT_MAX;
        NiQuatTransform m_kPrevValue;
        NiQuatTransform m_kDelta;
        // Takes the item's own frame into the accumulated frame.
        NiMatrix3 m_kFrame = NiMatrix3::IDENTITY;
    };

    NiBlendAccumTransformInterpolator() = default;
    NiBlendAccumTransformInterpolator(bool bManagerControlled, float fWeightThreshold,
                                      std::uint8_t ucArraySize);

    bool Update(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue) override;
    using NiInterpolator::Update;
    bool IsTransformValueSupported() const override { return true; }
    bool IsInterpolatorSupported(NiInterpolator* pkInterpolator) override {
        return pkInterpolator && pkInterpolator->IsTransformValueSupported();
    }
    std::uint8_t AddItem(NiInterpolator* pkInterpolator, float fWeight, std::int8_t cPriority,
                         float fEaseFactor) override;
    NiInterpolatorPtr RemoveItem(std::uint8_t ucIndex) override;
    bool GrowItemArray() override;

    // False before the accumulation started; with one item the output
    // includes that item's current pose.
    bool GetAccumValue(NiQuatTransform& kValue) const;
    const AccumItem* GetAccumItem(std::uint8_t ucIndex) const {
        return ucIndex < m_kAccumArray.size() ? &m_kAccumArray[ucIndex] : nullptr;
    }
    // The next update re-anchors the accumulation at the current pose.
    void ResetAccumulation() { m_bResetAccum = true; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    bool UpdateSingleAccum(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue);
    void AccumulateItem(std::uint8_t ucIndex, float fTime, NiObjectNET* pkTarget);
    bool BlendAccumItems(NiQuatTransform& kValue);
    // The item's frame from the accumulated rotation and a pose rotation.
    NiMatrix3 FrameFor(const NiQuatTransform& kPose) const;

    NiQuatTransform m_kAccumValue;
    std::vector<AccumItem> m_kAccumArray;
    bool m_bResetAccum = false;
};
