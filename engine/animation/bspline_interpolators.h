// Interpolators over cubic B-spline curves: every channel is a curve whose
// control points live in a shared NiBSplineData pool, addressed by a handle
// (65535: no curve, the channel keeps its pose value). A time in
// [start, end] maps linearly onto the curve parameter in [0, 1]. The compact
// classes keep 16-bit control points with a per-channel offset and half range.
#pragma once

#include "engine/animation/bspline_data.h"
#include "engine/animation/interpolator.h"

#include <cstdint>

class NiBSplineInterpolator : public NiInterpolator {
    NiDeclareRTTI;

public:
    static constexpr std::uint32_t INVALID_HANDLE = 0xFFFF;

    NiBSplineData* GetData() const { return m_spSplineData; }
    NiBSplineBasisData* GetBasisData() const { return m_spSplineBasis; }
    void SetData(NiBSplineData* pkData, NiBSplineBasisData* pkBasis);
    float GetStartTime() const { return m_fStartTime; }
    float GetEndTime() const { return m_fEndTime; }
    void SetTimeRange(float fStart, float fEnd);

    void Collapse() override {}
    void GetActiveTimeRange(float& fBegin, float& fEnd) const override;
    void GuaranteeTimeRange(float, float) override {}
    // A curve gives no copy restricted to a range.
    NiInterpolator* GetSequenceInterpolator(float, float) override { return nullptr; }

    virtual std::uint16_t CountChannels() const = 0;
    // The basis's n for an existing channel with a curve and data; else 0.
    virtual std::uint32_t CountControlPoints(std::uint16_t usChannel) const;
    virtual std::uint32_t GetValuesPerPoint(std::uint16_t usChannel) const = 0;
    virtual std::uint32_t GetSplineDegree(std::uint16_t usChannel) const = 0;
    virtual bool IsPoseChannel(std::uint16_t usChannel) const = 0;
    virtual bool IsCompact() const { return false; }
    virtual std::uint32_t GetChannelBytes(std::uint16_t usChannel) const;
    virtual std::uint32_t GetChannelHandle(std::uint16_t usChannel) const = 0;
    virtual void SetChannelHandle(std::uint32_t uiHandle, std::uint16_t usChannel) = 0;

    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override {}
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiBSplineInterpolator() = default;
    void CopyMembers(NiBSplineInterpolator* pkDest, NiCloningProcess& kCloning);
    // The curve parameter of a time; a zero or non-finite span gives 0.
    float GetParameter(float fTime) const;
    // Evaluates the channel's curve into pfOut; false (the channel is posed)
    // without a curve, data or basis, with a basis under four control points,
    // or when the channel does not fit its pool.
    bool EvaluateChannel(std::uint16_t usChannel, float fT, float* pfOut) const;
    // The offset and half range of a compact channel.
    virtual void GetCompactRange(std::uint16_t usChannel, float& fOffset, float& fHalfRange) const {
        fOffset = 0.0f;
        fHalfRange = 0.0f;
    }

    float m_fStartTime = 3.4028235e38f;
    float m_fEndTime = -3.4028235e38f;
    NiBSplineDataPtr m_spSplineData;
    NiBSplineBasisDataPtr m_spSplineBasis;
};

class NiBSplineFloatInterpolator : public NiBSplineInterpolator {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiBSplineFloatInterpolator() = default;

    float GetFloatValue() const { return m_fFloatValue; }
    void SetPoseValue(float fValue) { m_fFloatValue = fValue; }

    bool Update(float fTime, NiObjectNET* pkTarget, float& fValue) override;
    using NiInterpolator::Update;
    bool IsFloatValueSupported() const override { return true; }

    std::uint16_t CountChannels() const override { return 1; }
    std::uint32_t GetValuesPerPoint(std::uint16_t usChannel) const override { return usChannel == 0 ? 1 : 0; }
    std::uint32_t GetSplineDegree(std::uint16_t usChannel) const override { return usChannel == 0 ? 3 : 0; }
    bool IsPoseChannel(std::uint16_t usChannel) const override;
    std::uint32_t GetChannelHandle(std::uint16_t usChannel) const override;
    void SetChannelHandle(std::uint32_t uiHandle, std::uint16_t usChannel) override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    void CopyMembers(NiBSplineFloatInterpolator* pkDest, NiCloningProcess& kCloning);

    float m_fFloatValue = 0.0f;
    std::uint32_t m_kFloatCPHandle = INVALID_HANDLE;
};

class NiBSplinePoint3Interpolator : public NiBSplineInterpolator {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiBSplinePoint3Interpolator() = default;

    const NiPoint3& GetPoint3Value() const { return m_kPoint3Value; }
    void SetPoseValue(const NiPoint3& kValue) { m_kPoint3Value = kValue; }

    bool Update(float fTime, NiObjectNET* pkTarget, NiPoint3& kValue) override;
    using NiInterpolator::Update;
    bool IsPoint3ValueSupported() const override { return true; }

    std::uint16_t CountChannels() const override { return 1; }
    std::uint32_t GetValuesPerPoint(std::uint16_t usChannel) const override { return usChannel == 0 ? 3 : 0; }
    std::uint32_t GetSplineDegree(std::uint16_t usChannel) const override { return usChannel == 0 ? 3 : 0; }
    bool IsPoseChannel(std::uint16_t usChannel) const override;
    std::uint32_t GetChannelHandle(std::uint16_t usChannel) const override;
    void SetChannelHandle(std::uint32_t uiHandle, std::uint16_t usChannel) override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    void CopyMembers(NiBSplinePoint3Interpolator* pkDest, NiCloningProcess& kCloning);

    NiPoint3 m_kPoint3Value{0.0f, 0.0f, 0.0f};
    std::uint32_t m_kPoint3CPHandle = INVALID_HANDLE;
};

class NiBSplineColorInterpolator : public NiBSplineInterpolator {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiBSplineColorInterpolator() = default;

    const NiColorA& GetColorValue() const { return m_kColorValue; }
    void SetPoseValue(const NiColorA& kValue) { m_kColorValue = kValue; }

    bool Update(float fTime, NiObjectNET* pkTarget, NiColorA& kValue) override;
    using NiInterpolator::Update;
    bool IsColorAValueSupported() const override { return true; }

    std::uint16_t CountChannels() const override { return 1; }
    std::uint32_t GetValuesPerPoint(std::uint16_t usChannel) const override { return usChannel == 0 ? 4 : 0; }
    std::uint32_t GetSplineDegree(std::uint16_t usChannel) const override { return usChannel == 0 ? 3 : 0; }
    bool IsPoseChannel(std::uint16_t usChannel) const override;
    std::uint32_t GetChannelHandle(std::uint16_t usChannel) const override;
    void SetChannelHandle(std::uint32_t uiHandle, std::uint16_t usChannel) override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    void CopyMembers(NiBSplineColorInterpolator* pkDest, NiCloningProcess& kCloning);

    NiColorA m_kColorValue{0.0f, 0.0f, 0.0f, 0.0f};
    std::uint32_t m_kColorACPHandle = INVALID_HANDLE;
};

class NiBSplineTransformInterpolator : public NiBSplineInterpolator {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    enum : std::uint16_t { POSITION = 0, ROTATION = 1, SCALE = 2 };

    NiBSplineTransformInterpolator() = default;

    const NiQuatTransform& GetTransformValue() const { return m_kTransformValue; }
    void SetPoseValue(const NiQuatTransform& kValue) { m_kTransformValue = kValue; }

    bool Update(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue) override;
    using NiInterpolator::Update;
    bool IsTransformValueSupported() const override { return true; }

    std::uint16_t CountChannels() const override { return 3; }
    std::uint32_t GetValuesPerPoint(std::uint16_t usChannel) const override;
    std::uint32_t GetSplineDegree(std::uint16_t usChannel) const override { return usChannel < 3 ? 3 : 0; }
    bool IsPoseChannel(std::uint16_t usChannel) const override;
    std::uint32_t GetChannelHandle(std::uint16_t usChannel) const override;
    void SetChannelHandle(std::uint32_t uiHandle, std::uint16_t usChannel) override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    void CopyMembers(NiBSplineTransformInterpolator* pkDest, NiCloningProcess& kCloning);

    NiQuatTransform m_kTransformValue;
    std::uint32_t m_kTransCPHandle = INVALID_HANDLE;
    std::uint32_t m_kRotCPHandle = INVALID_HANDLE;
    std::uint32_t m_kScaleCPHandle = INVALID_HANDLE;
};

// The compact classes: per channel an offset and a half range (FLT_MAX until
// loaded or set).
#define NI_DECLARE_BSPLINE_COMPACT(classname, baseclass, numranges)                                      \
    class classname : public baseclass {                                                                 \
        NiDeclareRTTI;                                                                                   \
        NiDeclareCreateObject;                                                                           \
                                                                                                         \
    public:                                                                                              \
        classname();                                                                                     \
        void SetCompactRange(std::uint16_t usChannel, float fOffset, float fHalfRange);                  \
        bool IsCompact() const override { return true; }                                                 \
        NiObject* CreateClone(NiCloningProcess& kCloning) override;                                      \
        void LoadBinary(NiStream& kStream) override;                                                     \
        void SaveBinary(NiStream& kStream) override;                                                     \
        bool IsEqual(NiObject* pkObject) override;                                                       \
        void GetViewerStrings(NiViewerStringsArray* pkStrings) override;                                 \
                                                                                                         \
    protected:                                                                                           \
        void GetCompactRange(std::uint16_t usChannel, float& fOffset, float& fHalfRange) const override; \
                                                                                                         \
        /* Offset and half range of each channel, in that order. */                                      \
        float m_afRanges[2 * (numranges)];                                                               \
    }

NI_DECLARE_BSPLINE_COMPACT(NiBSplineCompFloatInterpolator, NiBSplineFloatInterpolator, 1);
NI_DECLARE_BSPLINE_COMPACT(NiBSplineCompPoint3Interpolator, NiBSplinePoint3Interpolator, 1);
NI_DECLARE_BSPLINE_COMPACT(NiBSplineCompColorInterpolator, NiBSplineColorInterpolator, 1);
NI_DECLARE_BSPLINE_COMPACT(NiBSplineCompTransformInterpolator, NiBSplineTransformInterpolator, 3);

#undef NI_DECLARE_BSPLINE_COMPACT
