// Rotation quaternion of the engine, stored w, x, y, z. Only what the client
// core needs so far; the engine's math library adds the rest in place.
#pragma once

class NiQuaternion {
public:
    NiQuaternion() = default;
    constexpr NiQuaternion(float fW, float fX, float fY, float fZ) : m_fW(fW), m_fX(fX), m_fY(fY), m_fZ(fZ) {}

    constexpr bool operator==(const NiQuaternion& kOther) const {
        return m_fW == kOther.m_fW && m_fX == kOther.m_fX && m_fY == kOther.m_fY && m_fZ == kOther.m_fZ;
    }

    static const NiQuaternion IDENTITY;

    float m_fW;
    float m_fX;
    float m_fY;
    float m_fZ;
};

inline constexpr NiQuaternion NiQuaternion::IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};
