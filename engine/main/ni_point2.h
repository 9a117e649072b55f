// Two-float vector (x, y) of the engine. Only what the client core needs so
// far; the engine's math library adds the rest in place.
#pragma once

class NiPoint2 {
public:
    NiPoint2() = default;
    constexpr NiPoint2(float fX, float fY) : x(fX), y(fY) {}

    constexpr NiPoint2 operator+(const NiPoint2& kOther) const {
        return NiPoint2(x + kOther.x, y + kOther.y);
    }
    constexpr bool operator==(const NiPoint2& kOther) const { return x == kOther.x && y == kOther.y; }
    constexpr float SqrLength() const { return x * x + y * y; }

    float x;
    float y;
};
