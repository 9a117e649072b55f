// 3x3 matrix of the engine, row-major; a rotation holds the frame's axes as
// its columns. Only what the client core needs so far; the engine's math
// library adds the rest in place.
#pragma once

#include "engine/main/ni_point3.h"

class NiMatrix3 {
public:
    NiMatrix3() = default;
    // The nine entries row by row.
    constexpr NiMatrix3(float f00, float f01, float f02, float f10, float f11, float f12, float f20,
                        float f21, float f22)
        : m_pEntry{{f00, f01, f02}, {f10, f11, f12}, {f20, f21, f22}} {}

    constexpr NiPoint3 operator*(const NiPoint3& kPoint) const {
        return NiPoint3(m_pEntry[0][0] * kPoint.x + m_pEntry[0][1] * kPoint.y + m_pEntry[0][2] * kPoint.z,
                        m_pEntry[1][0] * kPoint.x + m_pEntry[1][1] * kPoint.y + m_pEntry[1][2] * kPoint.z,
                        m_pEntry[2][0] * kPoint.x + m_pEntry[2][1] * kPoint.y + m_pEntry[2][2] * kPoint.z);
    }
    NiMatrix3 operator*(const NiMatrix3& kOther) const;
    // The inverse of a rotation.
    NiMatrix3 Transpose() const;
    bool operator==(const NiMatrix3& kOther) const;

    static const NiMatrix3 IDENTITY;

    float m_pEntry[3][3];
};

inline constexpr NiMatrix3 NiMatrix3::IDENTITY{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
