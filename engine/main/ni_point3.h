// Three-float vector (x, y, z) of the engine. In files: three 4-byte floats.
//
// The default constructor leaves the components as they are (like the
// engine's); value-initialising ("NiPoint3 p{}") gives the zero vector.
#pragma once

#include <cstdint>

class NiStream;

class NiPoint3 {
public:
    NiPoint3() = default;
    constexpr NiPoint3(float fX, float fY, float fZ) : x(fX), y(fY), z(fZ) {}

    constexpr NiPoint3 operator+(const NiPoint3& kOther) const {
        return NiPoint3(x + kOther.x, y + kOther.y, z + kOther.z);
    }
    constexpr NiPoint3 operator-(const NiPoint3& kOther) const {
        return NiPoint3(x - kOther.x, y - kOther.y, z - kOther.z);
    }
    constexpr NiPoint3 operator*(float fScalar) const {
        return NiPoint3(x * fScalar, y * fScalar, z * fScalar);
    }
    constexpr NiPoint3 operator/(float fScalar) const {
        return NiPoint3(x / fScalar, y / fScalar, z / fScalar);
    }
    constexpr NiPoint3 operator-() const { return NiPoint3(-x, -y, -z); }
    NiPoint3& operator+=(const NiPoint3& kOther) {
        x += kOther.x;
        y += kOther.y;
        z += kOther.z;
        return *this;
    }
    NiPoint3& operator-=(const NiPoint3& kOther) {
        x -= kOther.x;
        y -= kOther.y;
        z -= kOther.z;
        return *this;
    }
    NiPoint3& operator*=(float fScalar) {
        x *= fScalar;
        y *= fScalar;
        z *= fScalar;
        return *this;
    }
    // Component-wise equality (a NaN component never compares equal).
    constexpr bool operator==(const NiPoint3& kOther) const {
        return x == kOther.x && y == kOther.y && z == kOther.z;
    }
    constexpr bool operator!=(const NiPoint3& kOther) const { return !(*this == kOther); }

    constexpr float Dot(const NiPoint3& kOther) const { return x * kOther.x + y * kOther.y + z * kOther.z; }
    constexpr float SqrLength() const { return Dot(*this); }
    constexpr NiPoint3 Cross(const NiPoint3& kOther) const {
        return NiPoint3(y * kOther.z - z * kOther.y, z * kOther.x - x * kOther.z,
                        x * kOther.y - y * kOther.x);
    }
    float Length() const;
    // Divides by the length and returns it; a length up to 1e-6 leaves the
    // zero vector and returns 0.
    float Unitize();
    // The unit cross product (zero when the product's length is up to 1e-6).
    NiPoint3 UnitCross(const NiPoint3& kOther) const;
    // Normalises with the fast inverse square root and returns the length; a
    // squared length of exactly 0 leaves the vector alone and returns 0.
    float UnitizeFast();
    // The part of (point - origin) perpendicular to the unit axis.
    static NiPoint3 PerpendicularPart(const NiPoint3& kPoint, const NiPoint3& kOrigin, const NiPoint3& kAxis);

    // Normalises uiCount vectors in place, each uiStride bytes after the
    // previous one, with the fast square-root table; zero vectors stay zero.
    static void UnitizeVectors(NiPoint3* pkVectors, std::uint32_t uiStride, std::uint32_t uiCount);
    // pkDest[i] += fScale * pkSource[i] for uiCount vectors.
    static void AddScaledVectors(NiPoint3* pkDest, float fScale, const NiPoint3* pkSource,
                                 std::uint32_t uiCount);

    void LoadBinary(NiStream& kStream);
    void SaveBinary(NiStream& kStream) const;

    static const NiPoint3 ZERO;
    static const NiPoint3 UNIT_X;
    static const NiPoint3 UNIT_Y;
    static const NiPoint3 UNIT_Z;

    float x;
    float y;
    float z;
};

constexpr NiPoint3 operator*(float fScalar, const NiPoint3& kPoint) { return kPoint * fScalar; }

inline constexpr NiPoint3 NiPoint3::ZERO{0.0f, 0.0f, 0.0f};
inline constexpr NiPoint3 NiPoint3::UNIT_X{1.0f, 0.0f, 0.0f};
inline constexpr NiPoint3 NiPoint3::UNIT_Y{0.0f, 1.0f, 0.0f};
inline constexpr NiPoint3 NiPoint3::UNIT_Z{0.0f, 0.0f, 1.0f};
