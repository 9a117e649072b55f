// Colours of the engine: NiColor (r, g, b) and NiColorA (r, g, b, a), each
// component a float, 0 to 1 for displayable colours. In files each component
// is one 4-byte float, in the order r, g, b[, a].
#pragma once

class NiStream;

class NiColor {
public:
    NiColor() = default;
    constexpr NiColor(float fR, float fG, float fB) : r(fR), g(fG), b(fB) {}

    constexpr bool operator==(const NiColor& kOther) const {
        return r == kOther.r && g == kOther.g && b == kOther.b;
    }

    constexpr bool operator!=(const NiColor& kOther) const { return !(*this == kOther); }

    void LoadBinary(NiStream& kStream);
    void SaveBinary(NiStream& kStream) const;

    static const NiColor WHITE;
    static const NiColor BLACK;

    float r;
    float g;
    float b;
};

inline constexpr NiColor NiColor::WHITE{1.0f, 1.0f, 1.0f};
inline constexpr NiColor NiColor::BLACK{0.0f, 0.0f, 0.0f};

class NiColorA {
public:
    NiColorA() = default;
    constexpr NiColorA(float fR, float fG, float fB, float fA) : r(fR), g(fG), b(fB), a(fA) {}

    constexpr bool operator==(const NiColorA& kOther) const {
        return r == kOther.r && g == kOther.g && b == kOther.b && a == kOther.a;
    }

    // True when any component differs (a NaN component always differs).
    constexpr bool operator!=(const NiColorA& kOther) const {
        return r != kOther.r || g != kOther.g || b != kOther.b || a != kOther.a;
    }

    void LoadBinary(NiStream& kStream);
    void SaveBinary(NiStream& kStream) const;

    static const NiColorA WHITE;
    static const NiColorA BLACK;  // opaque black (0, 0, 0, 1)

    float r;
    float g;
    float b;
    float a;
};

inline constexpr NiColorA NiColorA::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr NiColorA NiColorA::BLACK{0.0f, 0.0f, 0.0f, 1.0f};
