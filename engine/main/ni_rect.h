// A rectangle given by its four edges. The float form is the viewport, in
// normalised render-target coordinates (0 to 1, bottom-up); the integer form
// is a pixel rectangle (y downwards).
#pragma once

template <class T>
class NiRect {
public:
    NiRect() = default;
    constexpr NiRect(T left, T right, T top, T bottom)
        : m_left(left), m_right(right), m_top(top), m_bottom(bottom) {}

    constexpr T GetWidth() const { return m_right - m_left; }
    constexpr T GetHeight() const { return m_top - m_bottom; }

    constexpr bool operator==(const NiRect& kOther) const {
        return m_left == kOther.m_left && m_right == kOther.m_right && m_top == kOther.m_top &&
               m_bottom == kOther.m_bottom;
    }
    constexpr bool operator!=(const NiRect& kOther) const { return !(*this == kOther); }

    T m_left{};
    T m_right{};
    T m_top{};
    T m_bottom{};
};
