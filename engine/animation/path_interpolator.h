// Moves an object along a path: position keys (the path) traversed by percent
// keys that map time to a fraction of the way. Optionally the object follows
// the path's direction, banks into curves and moves at constant speed along
// the arc length. Produces the translation (and, when following, the
// rotation) of a transform; never the scale.
#pragma once

#include "engine/animation/interpolator.h"
#include "engine/animation/key_data.h"
#include "engine/main/ni_matrix3.h"

#include <cstdint>

class NiPathInterpolator : public NiKeyBasedInterpolator {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    enum : std::uint16_t {
        // The partial-length table is out of date.
        TABLE_OUT_OF_DATE = 0x0001,
        // Frame smoothing does not reach from the last segment to the first.
        OPEN_CURVE = 0x0002,
        // Rotation from tangent, normal and binormal (else tangent and world z).
        CURVE_FRAME = 0x0004,
        BANK = 0x0008,
        CONSTANT_VELOCITY = 0x0010,
        FOLLOW = 0x0020,
        FLIP = 0x0040,
        FLAG_MASK = 0x007F,
    };

    explicit NiPathInterpolator(NiPosData* pkPathData = nullptr, NiFloatData* pkPercentData = nullptr);
    ~NiPathInterpolator() override;

    NiPosData* GetPathData() const { return m_spPathKeys; }
    NiFloatData* GetPercentData() const { return m_spPercentKeys; }
    void SetPathData(NiPosData* pkData);
    void SetPercentData(NiFloatData* pkData) { m_spPercentKeys = pkData; }
    NiPositionKey* GetPathKeys(std::uint32_t& uiNumKeys, NiAnimationKey::KeyType& eType,
                               std::uint8_t& ucKeySize) const;

    std::uint16_t GetPathFlags() const { return m_usPathFlags; }
    void SetPathFlags(std::uint16_t usFlags) { m_usPathFlags = usFlags; }
    void SetBankLimit(float fLimit) { m_fBankLimit = fLimit; }
    void SetBankSign(std::int32_t iSign) { m_iBankSign = iSign; }
    void SetFrameBlend(float fBlend) { m_fFrameBlend = fBlend; }
    // 0 x, 1 y, 2 z; other values follow with x.
    void SetForwardAxis(std::uint16_t usAxis) { m_sForwardAxis = usAxis; }
    float GetPathLength() const { return m_fPathLength; }
    float GetPeakCurvature() const { return m_fPeakCurvature; }
    void SetPeakCurvature(float fCurvature) { m_fPeakCurvature = fCurvature; }
    const float* GetArcLengthTable() const { return m_pfArcLengthTable; }
    // Builds the partial-length table when it is out of date.
    void UpdatePathTable();
    // The bank angle at a curvature: sign x limit, scaled by (4/pi) atan(c/peak)
    // below the peak curvature.
    float GetBankAngle(float fCurvature) const;

    bool Update(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue) override;
    using NiInterpolator::Update;
    bool IsTransformValueSupported() const override { return true; }
    void GetActiveTimeRange(float& fBegin, float& fEnd) const override;
    void GuaranteeTimeRange(float fStart, float fEnd) override;
    NiInterpolator* GetSequenceInterpolator(float fStart, float fEnd) override;

    std::uint16_t GetKeyChannelCount() const override { return 2; }
    std::uint32_t GetKeyCount(std::uint16_t usChannel) const override;
    NiAnimationKey::KeyType GetKeyType(std::uint16_t usChannel) const override;
    NiAnimationKey::KeyContent GetKeyContent(std::uint16_t usChannel) const override;
    NiAnimationKey* GetKeyArray(std::uint16_t usChannel) const override;
    std::uint8_t GetKeyStride(std::uint16_t usChannel) const override;
    bool GetChannelPosed(std::uint16_t) const override { return false; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void ProcessClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

    // The path segment and its parameter for a percent (exposed for tests).
    void FindSegment(float fPercent, std::uint32_t& uiI0, std::uint32_t& uiI1, float& fU);

private:
    const NiKeyArray* GetChannel(std::uint16_t usChannel) const;
    void FindSegmentByTime(float fPercent, std::uint32_t& uiI0, std::uint32_t& uiI1, float& fU);
    void FindSegmentByLength(float fPercent, std::uint32_t& uiI0, std::uint32_t& uiI1, float& fU);
    float Speed(std::uint32_t uiI0, std::uint32_t uiI1, float fU) const;
    float ArcLength(std::uint32_t uiI0, std::uint32_t uiI1, float fU) const;
    void CurveFrame(std::uint32_t uiI0, std::uint32_t uiI1, float fU, NiPoint3& kTangent, NiPoint3& kNormal,
                    NiPoint3& kBinormal, float& fCurvature) const;
    void BuildFrame(std::uint32_t uiI0, std::uint32_t uiI1, float fU, NiMatrix3& kFrame) const;

    std::uint16_t m_usPathFlags = TABLE_OUT_OF_DATE | OPEN_CURVE;
    std::uint32_t m_uiCachedPathIndex = 0;
    std::uint32_t m_uiCachedPercentIndex = 0;
    NiPosDataPtr m_spPathKeys;
    NiFloatDataPtr m_spPercentKeys;
    float* m_pfArcLengthTable = nullptr;
    // Entries of the table (the path key count it was built for).
    std::uint32_t m_uiArcLengthCount = 0;
    float m_fPathLength = -1.0f;
    float m_fBankLimit = 0.0f;
    float m_fFrameBlend = 0.0f;
    std::uint16_t m_sForwardAxis = 0;
    float m_fPeakCurvature = 0.0f;
    std::int32_t m_iBankSign = 1;
    NiQuaternion m_kRotation;
    NiPoint3 m_kPosition;
};

using NiPathInterpolatorPtr = NiRefPtr<NiPathInterpolator>;
