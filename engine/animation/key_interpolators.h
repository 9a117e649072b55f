// The typed key-based interpolators: each plays one key data object into one
// value kind, or answers a constant pose value when it holds no data. The
// cached key index lives in the interpolator, so several interpolators may
// share one data object.
#pragma once

#include "engine/animation/interpolator.h"
#include "engine/animation/key_data.h"

#include <cstdint>

// What the single-channel interpolators differ in: the value kind, its
// invalid form, the key content and the key evaluation.
struct NiFloatInterpValue {
    using Value = float;
    static constexpr NiAnimationKey::KeyContent CONTENT = NiAnimationKey::FLOATKEY;
    static Value Invalid() { return NI_INVALID_FLOAT; }
    static bool IsValid(const Value& f) { return f != NI_INVALID_FLOAT; }
    static Value KeyValue(NiAnimationKey* pkKey) { return static_cast<NiFloatKey*>(pkKey)->m_fValue; }
    static Value Evaluate(float fTime, NiAnimationKey* pkKeys, NiAnimationKey::KeyType eType,
                          std::uint32_t uiNumKeys, std::uint32_t& uiIndex, std::uint8_t ucSize) {
        return NiEvaluateFloatKeys(fTime, pkKeys, eType, uiNumKeys, uiIndex, ucSize);
    }
};
struct NiPoint3InterpValue {
    using Value = NiPoint3;
    static constexpr NiAnimationKey::KeyContent CONTENT = NiAnimationKey::POSKEY;
    static Value Invalid() { return NiPoint3(NI_INVALID_FLOAT, NI_INVALID_FLOAT, NI_INVALID_FLOAT); }
    static bool IsValid(const Value& k) { return k != Invalid(); }
    static Value KeyValue(NiAnimationKey* pkKey) { return static_cast<NiPositionKey*>(pkKey)->m_kPos; }
    static Value Evaluate(float fTime, NiAnimationKey* pkKeys, NiAnimationKey::KeyType eType,
                          std::uint32_t uiNumKeys, std::uint32_t& uiIndex, std::uint8_t ucSize) {
        return NiEvaluatePoint3Keys(fTime, pkKeys, eType, uiNumKeys, uiIndex, ucSize);
    }
};
struct NiQuaternionInterpValue {
    using Value = NiQuaternion;
    static constexpr NiAnimationKey::KeyContent CONTENT = NiAnimationKey::ROTKEY;
    static Value Invalid() {
        return NiQuaternion(NI_INVALID_FLOAT, NI_INVALID_FLOAT, NI_INVALID_FLOAT, NI_INVALID_FLOAT);
    }
    static bool IsValid(const Value& k) { return k != Invalid(); }
    static Value KeyValue(NiAnimationKey* pkKey) { return static_cast<NiRotationKey*>(pkKey)->m_kQuat; }
    static Value Evaluate(float fTime, NiAnimationKey* pkKeys, NiAnimationKey::KeyType eType,
                          std::uint32_t uiNumKeys, std::uint32_t& uiIndex, std::uint8_t ucSize) {
        return NiEvaluateRotationKeys(fTime, pkKeys, eType, uiNumKeys, uiIndex, ucSize);
    }
};
struct NiColorInterpValue {
    using Value = NiColorA;
    static constexpr NiAnimationKey::KeyContent CONTENT = NiAnimationKey::COLORKEY;
    static Value Invalid() {
        return NiColorA(NI_INVALID_FLOAT, NI_INVALID_FLOAT, NI_INVALID_FLOAT, NI_INVALID_FLOAT);
    }
    static bool IsValid(const Value& k) { return k != Invalid(); }
    static Value KeyValue(NiAnimationKey* pkKey) { return static_cast<NiColorKey*>(pkKey)->m_kColor; }
    static Value Evaluate(float fTime, NiAnimationKey* pkKeys, NiAnimationKey::KeyType eType,
                          std::uint32_t uiNumKeys, std::uint32_t& uiIndex, std::uint8_t ucSize) {
        return NiEvaluateColorKeys(fTime, pkKeys, eType, uiNumKeys, uiIndex, ucSize);
    }
};
// Bool values are a byte: 0 false, 1 true, 2 invalid.
struct NiBoolInterpValue {
    using Value = std::uint8_t;
    static constexpr NiAnimationKey::KeyContent CONTENT = NiAnimationKey::BOOLKEY;
    static constexpr Value INVALID = 2;
    static Value Invalid() { return INVALID; }
    static bool IsValid(const Value& uc) { return uc != INVALID; }
    static Value KeyValue(NiAnimationKey* pkKey) { return static_cast<NiBoolKey*>(pkKey)->m_bBool ? 1 : 0; }
    static Value Evaluate(float fTime, NiAnimationKey* pkKeys, NiAnimationKey::KeyType eType,
                          std::uint32_t uiNumKeys, std::uint32_t& uiIndex, std::uint8_t ucSize) {
        return NiEvaluateBoolKeys(fTime, pkKeys, eType, uiNumKeys, uiIndex, ucSize) ? 1 : 0;
    }
};

// The shared body of the five single-channel interpolators: the value (the
// pose, or the last computed value), the counted data object and the cached
// key index, with the record, clone, channel, collapse and range steps.
template <class Traits, class Data>
class NiTKeyInterpolator : public NiKeyBasedInterpolator {
public:
    using Value = typename Traits::Value;

    Data* GetData() const { return m_spData; }
    // Replaces the data pointer; the value and the cached index stay (the
    // evaluation restarts an index past a smaller array at 0).
    void SetData(Data* pkData) { m_spData = pkData; }
    // Releases the data and keeps the value as the pose.
    void SetPoseValue(const Value& kValue) {
        m_spData = nullptr;
        m_kValue = kValue;
    }
    const Value& GetValue() const { return m_kValue; }
    std::uint32_t GetCachedIndex() const { return m_uiCachedIndex; }
    void SetCachedIndex(std::uint32_t uiIndex) { m_uiCachedIndex = uiIndex; }

    std::uint16_t GetKeyChannelCount() const override { return 1; }
    std::uint32_t GetKeyCount(std::uint16_t) const override { return m_spData ? m_spData->GetNumKeys() : 0; }
    NiAnimationKey::KeyType GetKeyType(std::uint16_t) const override {
        return m_spData ? m_spData->GetKeyType() : NiAnimationKey::NULLKEY;
    }
    NiAnimationKey::KeyContent GetKeyContent(std::uint16_t) const override { return Traits::CONTENT; }
    NiAnimationKey* GetKeyArray(std::uint16_t) const override {
        return m_spData ? m_spData->GetKeys() : nullptr;
    }
    std::uint8_t GetKeyStride(std::uint16_t) const override { return m_spData ? m_spData->GetKeySize() : 0; }
    bool GetChannelPosed(std::uint16_t) const override { return !m_spData && Traits::IsValid(m_kValue); }

    void Collapse() override;
    void GuaranteeTimeRange(float fStart, float fEnd) override;
    NiInterpolator* GetSequenceInterpolator(float fStart, float fEnd) override;
    void LinkObject(NiStream& kStream) override {}
    bool RegisterStreamables(NiStream& kStream) override;

protected:
    NiTKeyInterpolator() : m_kValue(Traits::Invalid()) {}
    NiTKeyInterpolator(const Value& kPose) : m_kValue(kPose) {}
    explicit NiTKeyInterpolator(Data* pkData) : m_kValue(Traits::Invalid()), m_spData(pkData) {}

    // Steps 1 to 4 of every Update; false leaves the last time unchanged.
    bool UpdateValue(float fTime, Value& kOut);
    void CopyMembers(NiTKeyInterpolator* pkDest, NiCloningProcess& kCloning);
    // The data link and its kind check (the value is read by the class).
    void LoadDataLink(NiStream& kStream);
    bool IsDataEqual(NiTKeyInterpolator* pkOther) const;
    // True when the key data may be dropped for a constant.
    virtual bool IsCollapsible(NiAnimationKey::KeyType eType) const { return true; }

    Value m_kValue;
    NiRefPtr<Data> m_spData;
    std::uint32_t m_uiCachedIndex = 0;
};

class NiFloatInterpolator : public NiTKeyInterpolator<NiFloatInterpValue, NiFloatData> {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiFloatInterpolator() = default;
    explicit NiFloatInterpolator(float fPose) : NiTKeyInterpolator(fPose) {}
    explicit NiFloatInterpolator(NiFloatData* pkData) : NiTKeyInterpolator(pkData) {}

    NiFloatData* GetFloatData() const { return m_spData; }
    void SetFloatData(NiFloatData* pkData) { m_spData = pkData; }
    // Replaces the keys played (made by the type's NewKeys): with a count the
    // data is made when missing and the cached index restarts; count 0 frees
    // the keys of existing data. False for a type float keys do not have.
    bool ReplaceKeys(NiFloatKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType);

    bool Update(float fTime, NiObjectNET* pkTarget, float& fValue) override {
        return UpdateValue(fTime, fValue);
    }
    using NiInterpolator::Update;
    bool IsFloatValueSupported() const override { return true; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};

class NiPoint3Interpolator : public NiTKeyInterpolator<NiPoint3InterpValue, NiPosData> {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiPoint3Interpolator() = default;
    explicit NiPoint3Interpolator(const NiPoint3& kPose) : NiTKeyInterpolator(kPose) {}
    explicit NiPoint3Interpolator(NiPosData* pkData) : NiTKeyInterpolator(pkData) {}

    NiPosData* GetPoint3Data() const { return m_spData; }
    void SetPoint3Data(NiPosData* pkData) { m_spData = pkData; }

    bool Update(float fTime, NiObjectNET* pkTarget, NiPoint3& kValue) override {
        return UpdateValue(fTime, kValue);
    }
    using NiInterpolator::Update;
    bool IsPoint3ValueSupported() const override { return true; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};

class NiQuaternionInterpolator : public NiTKeyInterpolator<NiQuaternionInterpValue, NiRotData> {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiQuaternionInterpolator() = default;

    NiRotData* GetQuaternionData() const { return m_spData; }
    void SetQuaternionData(NiRotData* pkData) { m_spData = pkData; }

    bool Update(float fTime, NiObjectNET* pkTarget, NiQuaternion& kValue) override {
        return UpdateValue(fTime, kValue);
    }
    using NiInterpolator::Update;
    bool IsQuaternionValueSupported() const override { return true; }
    // Euler keys count through their axis arrays.
    void GetActiveTimeRange(float& fBegin, float& fEnd) const override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    // An Euler key holds three float channels, not a quaternion.
    bool IsCollapsible(NiAnimationKey::KeyType eType) const override {
        return eType != NiAnimationKey::XYZKEY;
    }
};

class NiColorInterpolator : public NiTKeyInterpolator<NiColorInterpValue, NiColorData> {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiColorInterpolator() = default;
    explicit NiColorInterpolator(const NiColorA& kPose) : NiTKeyInterpolator(kPose) {}
    explicit NiColorInterpolator(NiColorData* pkData) : NiTKeyInterpolator(pkData) {}

    NiColorData* GetColorData() const { return m_spData; }
    void SetColorData(NiColorData* pkData) { m_spData = pkData; }

    bool Update(float fTime, NiObjectNET* pkTarget, NiColorA& kValue) override {
        return UpdateValue(fTime, kValue);
    }
    using NiInterpolator::Update;
    bool IsColorAValueSupported() const override { return true; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};

class NiBoolInterpolator : public NiTKeyInterpolator<NiBoolInterpValue, NiBoolData> {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiBoolInterpolator() = default;
    explicit NiBoolInterpolator(bool bPose) : NiTKeyInterpolator(static_cast<std::uint8_t>(bPose ? 1 : 0)) {}
    explicit NiBoolInterpolator(NiBoolData* pkData) : NiTKeyInterpolator(pkData) {}

    NiBoolData* GetBoolData() const { return m_spData; }
    void SetBoolData(NiBoolData* pkData) { m_spData = pkData; }
    void SetPoseValue(bool bPose) { NiTKeyInterpolator::SetPoseValue(bPose ? 1 : 0); }

    // An invalid value writes false and answers false.
    bool Update(float fTime, NiObjectNET* pkTarget, bool& bValue) override;
    using NiInterpolator::Update;
    bool IsBoolValueSupported() const override { return true; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};

// Translation, rotation and scale from the three channels of a transform
// data object, each with its own cached index and its own pose part.
class NiTransformInterpolator : public NiKeyBasedInterpolator {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    enum : std::uint16_t { POSITION = 0, ROTATION = 1, SCALE = 2 };

    NiTransformInterpolator() = default;
    explicit NiTransformInterpolator(const NiQuatTransform& kPose) : m_kTransformValue(kPose) {}
    explicit NiTransformInterpolator(NiTransformData* pkData) : m_spTransformData(pkData) {}

    NiTransformData* GetTransformData() const { return m_spTransformData; }
    // The data, and the three cached indices back to 0.
    void SetTransformData(NiTransformData* pkData);
    const NiQuatTransform& GetTransformValue() const { return m_kTransformValue; }
    // Each valid part becomes the pose of its part and drops that channel's
    // keys.
    void SetPoseTranslate(const NiPoint3& kTranslate);
    void SetPoseRotate(const NiQuaternion& kRotate);
    void SetPoseScale(float fScale);
    void SetPoseValue(const NiQuatTransform& kPose);
    std::uint32_t GetCachedPosIndex() const { return m_uiCachedPosIndex; }
    std::uint32_t GetCachedRotIndex() const { return m_uiCachedRotIndex; }
    std::uint32_t GetCachedScaleIndex() const { return m_uiCachedScaleIndex; }

    bool Update(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue) override;
    using NiInterpolator::Update;
    bool IsTransformValueSupported() const override { return true; }
    void Collapse() override;
    void GetActiveTimeRange(float& fBegin, float& fEnd) const override;
    void GuaranteeTimeRange(float fStart, float fEnd) override;
    NiInterpolator* GetSequenceInterpolator(float fStart, float fEnd) override;

    std::uint16_t GetKeyChannelCount() const override { return 3; }
    std::uint32_t GetKeyCount(std::uint16_t usChannel) const override;
    NiAnimationKey::KeyType GetKeyType(std::uint16_t usChannel) const override;
    NiAnimationKey::KeyContent GetKeyContent(std::uint16_t usChannel) const override;
    NiAnimationKey* GetKeyArray(std::uint16_t usChannel) const override;
    std::uint8_t GetKeyStride(std::uint16_t usChannel) const override;
    bool GetChannelPosed(std::uint16_t usChannel) const override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override {}
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    void CopyMembers(NiTransformInterpolator* pkDest, NiCloningProcess& kCloning);
    const NiKeyArray* GetChannel(std::uint16_t usChannel) const;

    NiQuatTransform m_kTransformValue;
    NiTransformDataPtr m_spTransformData;
    std::uint32_t m_uiCachedPosIndex = 0;
    std::uint32_t m_uiCachedRotIndex = 0;
    std::uint32_t m_uiCachedScaleIndex = 0;
};

using NiFloatInterpolatorPtr = NiRefPtr<NiFloatInterpolator>;
using NiPoint3InterpolatorPtr = NiRefPtr<NiPoint3Interpolator>;
using NiQuaternionInterpolatorPtr = NiRefPtr<NiQuaternionInterpolator>;
using NiColorInterpolatorPtr = NiRefPtr<NiColorInterpolator>;
using NiBoolInterpolatorPtr = NiRefPtr<NiBoolInterpolator>;
using NiTransformInterpolatorPtr = NiRefPtr<NiTransformInterpolator>;
