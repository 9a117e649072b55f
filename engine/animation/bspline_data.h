// B-spline animation data: a pool of control-point values shared by many
// channels (full floats and/or 16-bit compact values), and the cubic basis
// of an open uniform knot vector, which caches its last evaluation.
#pragma once

#include "engine/main/object.h"

#include <cstdint>

// Cubic basis of n control points: knots 0,0,0,0,1,...,n-3,n-3,n-3,n-3; a
// curve parameter t in [0, 1] is u = t (n - 3) in knot units.
class NiBSplineCubicBasis {
public:
    // Fills the four weights for t and answers the control points they weigh
    // (first .. first + 3). A repeated t answers the cache. t is clamped into
    // [0, 1] (NaN counts as 0). Under four control points nothing is
    // computed and 0, 3 are answered.
    void Evaluate(float fTime, std::uint32_t& uiFirst, std::uint32_t& uiLast);

    std::uint32_t GetNumControlPoints() const { return m_uiNumControlPoints; }
    void SetNumControlPoints(std::uint32_t uiNum) { m_uiNumControlPoints = uiNum; }
    const float* GetWeights() const { return m_afWeights; }

    std::uint32_t m_uiNumControlPoints = 0;
    float m_afWeights[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float m_fLastParameter = -1.0f;
    std::uint32_t m_uiSpanFirst = 0;
    std::uint32_t m_uiSpanLast = 3;
};

class NiBSplineBasisData : public NiObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiBSplineBasisData() = default;

    NiBSplineCubicBasis& GetBasis() { return m_kBasis; }

    // A new basis data object with every basis field, the cache included.
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override {}
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    NiBSplineCubicBasis m_kBasis;
};

class NiBSplineData : public NiObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiBSplineData() = default;
    ~NiBSplineData() override;

    // Takes copies of the pools (counts are numbers of scalar values).
    void SetControlPoints(const float* pfValues, std::uint32_t uiCount);
    void SetCompactControlPoints(const std::int16_t* psValues, std::uint32_t uiCount);
    std::uint32_t GetControlPointCount() const { return m_uiControlPointCount; }
    std::uint32_t GetCompactControlPointCount() const { return m_uiCompactControlPointCount; }

    // out[c] = sum over k of weight k x pool[handle + (first + k) dim + c]. The
    // caller checks that the channel lies inside the pool.
    void GetValue(float fTime, float* pfOut, std::uint32_t uiDimension, NiBSplineBasisData* pkBasis,
                  std::uint32_t uiHandle) const;
    // The same with compact values decoded as offset + halfRange (s / 32767).
    void GetCompactValue(float fTime, float* pfOut, std::uint32_t uiDimension, NiBSplineBasisData* pkBasis,
                         std::uint32_t uiHandle, float fOffset, float fHalfRange) const;
    const float* GetFloatPoint(std::uint32_t uiHandle, std::uint32_t uiIndex,
                               std::uint32_t uiDimension) const;
    const std::int16_t* GetCompactPoint(std::uint32_t uiHandle, std::uint32_t uiIndex,
                                        std::uint32_t uiDimension) const;
    // Whether n control points of the dimension from the handle lie inside
    // the float (or compact) pool.
    bool ContainsChannel(std::uint32_t uiHandle, std::uint32_t uiNumPoints, std::uint32_t uiDimension,
                         bool bCompact) const;

    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override {}
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    // The counts only, not the values.
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    float* m_pfControlValues = nullptr;
    std::int16_t* m_psCompactControlValues = nullptr;
    std::uint32_t m_uiControlPointCount = 0;
    std::uint32_t m_uiCompactControlPointCount = 0;
};

using NiBSplineDataPtr = NiRefPtr<NiBSplineData>;
using NiBSplineBasisDataPtr = NiRefPtr<NiBSplineBasisData>;
