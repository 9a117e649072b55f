// Blend interpolators: an interpolator that owns a small array of weighted
// items (other interpolators with a weight, a priority and an ease factor) and
// answers Update by evaluating them and mixing their values. Only the two
// highest priority levels present take part; the top level is faded in over
// the next by its largest ease factor. Normalisation is lazy (a dirty bit and
// cached sums) and a single item bypasses the weights entirely.
#pragma once

#include "engine/animation/interpolator.h"
#include "engine/animation/key_interpolators.h"
#include "engine/main/ni_color.h"

#include <cfloat>
#include <cstdint>
#include <vector>

class NiBlendInterpolator : public NiInterpolator {
    NiDeclareRTTI;

public:
    static constexpr std::uint8_t INVALID_INDEX = 0xFF;
    static constexpr std::int8_t NO_PRIORITY = -128;
    static constexpr std::uint8_t ms_ucArrayGrowBy = 2;
    // Flag bits.
    static constexpr std::uint8_t MANAGER_CONTROLLED_MASK = 0x01;
    static constexpr std::uint8_t ONLY_HIGHEST_WEIGHT_MASK = 0x02;
    static constexpr std::uint8_t WEIGHTS_DIRTY_MASK = 0x04;

    struct BlendInterpItem {
        NiInterpolatorPtr m_spItemInterp;
        float m_fItemWeight = 0.0f;
        float m_fNormWeight = 0.0f;
        std::int8_t m_cItemPriority = 0;
        float m_fEaseFactor = 0.0f;
        float m_fItemTime = -FLT_MAX;
    };

    // The first free slot takes the item (the array grows by two when full);
    // INVALID_INDEX and nothing changed when the array cannot grow.
    virtual std::uint8_t AddItem(NiInterpolator* pkInterpolator, float fWeight, std::int8_t cPriority,
                                 float fEaseFactor);
    // The removed interpolator (null for a free or out-of-range slot).
    virtual NiInterpolatorPtr RemoveItem(std::uint8_t ucIndex);
    virtual bool IsInterpolatorSupported(NiInterpolator* pkInterpolator) = 0;
    // False, nothing changed, when the array already has 255 slots.
    virtual bool GrowItemArray();

    // With one item its index; otherwise the first item of the largest
    // normalised weight above 0; INVALID_INDEX when there is none.
    std::uint8_t GetTopWeightIndex() const;
    void NormalizeWeights();

    void SetItemWeight(std::uint8_t ucIndex, float fWeight);
    void SetItemEaseFactor(std::uint8_t ucIndex, float fEaseFactor);
    void SetItemTime(std::uint8_t ucIndex, float fTime);

    std::uint8_t GetArraySize() const { return m_ucArraySize; }
    std::uint8_t GetInterpCount() const { return m_ucInterpCount; }
    std::uint8_t GetSingleIdx() const { return m_ucSingleIdx; }
    NiInterpolator* GetSingleInterpolator() const { return m_pkSingleInterp; }
    float GetSingleTime() const { return m_fSingleTime; }
    std::int8_t GetTopPriority() const { return m_cTopPriority; }
    std::int8_t GetNextPriority() const { return m_cNextPriority; }
    // Null for a free or out-of-range slot.
    NiInterpolator* GetInterpolator(std::uint8_t ucIndex) const;
    // The slot; null when out of range.
    const BlendInterpItem* GetItem(std::uint8_t ucIndex) const;
    float GetNormalizedWeight(std::uint8_t ucIndex) const;

    bool GetManagerControlled() const { return (m_ucFlags & MANAGER_CONTROLLED_MASK) != 0; }
    void SetManagerControlled(bool bOn) { SetFlag(MANAGER_CONTROLLED_MASK, bOn); }
    bool GetOnlyUseHighestWeight() const { return (m_ucFlags & ONLY_HIGHEST_WEIGHT_MASK) != 0; }
    void SetOnlyUseHighestWeight(bool bOn) {
        SetFlag(ONLY_HIGHEST_WEIGHT_MASK, bOn);
        MarkWeightsDirty();
    }
    float GetWeightThreshold() const { return m_fWeightThreshold; }
    void SetWeightThreshold(float fThreshold) {
        m_fWeightThreshold = fThreshold;
        MarkWeightsDirty();
    }
    std::uint8_t GetFlags() const { return m_ucFlags; }

    void Collapse() override;
    void GuaranteeTimeRange(float fStart, float fEnd) override;

    bool RegisterStreamables(NiStream& kStream) override;
    // Items of a file that are blend interpolators themselves are refused
    // (the load fails, the slot stays free): a file could otherwise make a
    // blend contain itself, a reference cycle that outlives the load and an
    // update that never ends.
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
    void ProcessClone(NiCloningProcess& kCloning) override;

protected:
    NiBlendInterpolator() = default;

    NiBlendInterpolator(bool bManagerControlled, float fWeightThreshold, std::uint8_t ucArraySize);

    void CopyMembers(NiBlendInterpolator* pkDest, NiCloningProcess& kCloning);
    void SetFlag(std::uint8_t ucMask, bool bOn) {
        m_ucFlags = static_cast<std::uint8_t>(bOn ? (m_ucFlags | ucMask) : (m_ucFlags & ~ucMask));
    }
    void MarkWeightsDirty();
    void NormalizeTwoWeights();
    // The item's update time: its own when manager-controlled, else fTime.
    float ItemTime(const BlendInterpItem& kItem, float fTime) const {
        return GetManagerControlled() ? kItem.m_fItemTime : fTime;
    }
    float SingleTime(float fTime) const { return GetManagerControlled() ? m_fSingleTime : fTime; }
    void ComputePriorities();

    std::uint8_t m_ucFlags = 0;
    std::uint8_t m_ucArraySize = 0;
    std::uint8_t m_ucInterpCount = 0;
    std::uint8_t m_ucSingleIdx = INVALID_INDEX;
    std::int8_t m_cTopPriority = NO_PRIORITY;
    std::int8_t m_cNextPriority = NO_PRIORITY;
    std::vector<BlendInterpItem> m_kItems;
    // Borrows the reference of item m_ucSingleIdx.
    NiInterpolator* m_pkSingleInterp = nullptr;
    float m_fWeightThreshold = 0.0f;
    float m_fSingleTime = -FLT_MAX;
    float m_fTopWeightSum = -FLT_MAX;
    float m_fNextWeightSum = -FLT_MAX;
    float m_fTopEaseMax = -FLT_MAX;
};

using NiBlendInterpolatorPtr = NiRefPtr<NiBlendInterpolator>;

class NiBlendFloatInterpolator : public NiBlendInterpolator {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiBlendFloatInterpolator() = default;
    NiBlendFloatInterpolator(bool bManagerControlled, float fWeightThreshold, std::uint8_t ucArraySize)
        : NiBlendInterpolator(bManagerControlled, fWeightThreshold, ucArraySize) {}

    bool Update(float fTime, NiObjectNET* pkTarget, float& fValue) override;
    using NiInterpolator::Update;
    bool IsFloatValueSupported() const override { return true; }
    bool IsInterpolatorSupported(NiInterpolator* pkInterpolator) override {
        return pkInterpolator && pkInterpolator->IsFloatValueSupported();
    }
    float GetValue() const { return m_fFloatValue; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    float m_fFloatValue = -FLT_MAX;
};

class NiBlendPoint3Interpolator : public NiBlendInterpolator {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiBlendPoint3Interpolator() = default;
    NiBlendPoint3Interpolator(bool bManagerControlled, float fWeightThreshold, std::uint8_t ucArraySize)
        : NiBlendInterpolator(bManagerControlled, fWeightThreshold, ucArraySize) {}

    bool Update(float fTime, NiObjectNET* pkTarget, NiPoint3& kValue) override;
    using NiInterpolator::Update;
    bool IsPoint3ValueSupported() const override { return true; }
    bool IsInterpolatorSupported(NiInterpolator* pkInterpolator) override {
        return pkInterpolator && pkInterpolator->IsPoint3ValueSupported();
    }
    const NiPoint3& GetValue() const { return m_kPoint3Value; }
    bool HasValue() const { return m_bHasValue; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    NiPoint3 m_kPoint3Value{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    bool m_bHasValue = false;
};

class NiBlendColorInterpolator : public NiBlendInterpolator {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiBlendColorInterpolator() = default;
    NiBlendColorInterpolator(bool bManagerControlled, float fWeightThreshold, std::uint8_t ucArraySize)
        : NiBlendInterpolator(bManagerControlled, fWeightThreshold, ucArraySize) {}

    bool Update(float fTime, NiObjectNET* pkTarget, NiColorA& kValue) override;
    using NiInterpolator::Update;
    bool IsColorAValueSupported() const override { return true; }
    bool IsInterpolatorSupported(NiInterpolator* pkInterpolator) override {
        return pkInterpolator && pkInterpolator->IsColorAValueSupported();
    }
    const NiColorA& GetValue() const { return m_kColorValue; }
    bool HasValue() const { return m_bHasValue; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    NiColorA m_kColorValue{-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX};
    bool m_bHasValue = false;
};

class NiBlendBoolInterpolator : public NiBlendInterpolator {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiBlendBoolInterpolator() = default;
    NiBlendBoolInterpolator(bool bManagerControlled, float fWeightThreshold, std::uint8_t ucArraySize)
        : NiBlendInterpolator(bManagerControlled, fWeightThreshold, ucArraySize) {}

    bool Update(float fTime, NiObjectNET* pkTarget, bool& bValue) override;
    using NiInterpolator::Update;
    bool IsBoolValueSupported() const override { return true; }
    bool IsInterpolatorSupported(NiInterpolator* pkInterpolator) override {
        return pkInterpolator && pkInterpolator->IsBoolValueSupported();
    }
    // 0 false, 1 true, 2 invalid.
    std::uint8_t GetValue() const { return m_bBoolValue; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    std::uint8_t m_bBoolValue = 2;
};

class NiBlendQuaternionInterpolator : public NiBlendInterpolator {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiBlendQuaternionInterpolator() = default;
    NiBlendQuaternionInterpolator(bool bManagerControlled, float fWeightThreshold, std::uint8_t ucArraySize)
        : NiBlendInterpolator(bManagerControlled, fWeightThreshold, ucArraySize) {}

    bool Update(float fTime, NiObjectNET* pkTarget, NiQuaternion& kValue) override;
    using NiInterpolator::Update;
    bool IsQuaternionValueSupported() const override { return true; }
    bool IsInterpolatorSupported(NiInterpolator* pkInterpolator) override {
        return pkInterpolator && pkInterpolator->IsQuaternionValueSupported();
    }
    const NiQuaternion& GetValue() const { return m_kQuaternionValue; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    NiQuaternion m_kQuaternionValue{-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX};
};

// Keeps no value of its own: writes straight into the caller's transform, so
// that controllers can hold plain arrays of them.
class NiBlendTransformInterpolator : public NiBlendInterpolator {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiBlendTransformInterpolator() = default;
    NiBlendTransformInterpolator(bool bManagerControlled, float fWeightThreshold, std::uint8_t ucArraySize)
        : NiBlendInterpolator(bManagerControlled, fWeightThreshold, ucArraySize) {}

    bool Update(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue) override;
    using NiInterpolator::Update;
    bool IsTransformValueSupported() const override { return true; }
    bool IsInterpolatorSupported(NiInterpolator* pkInterpolator) override {
        return pkInterpolator && pkInterpolator->IsTransformValueSupported();
    }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    // The clone step into an existing object (controllers embed these).
    void CopyInto(NiBlendTransformInterpolator* pkDest, NiCloningProcess& kCloning) {
        CopyMembers(pkDest, kCloning);
    }
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};
