// The view volume of a camera: left, right, top, bottom, near and far, and
// whether the projection is orthographic. For a perspective camera the four
// sides are slopes at unit distance; for an orthographic one they are
// distances in camera space.
#pragma once

class NiFrustum {
public:
    NiFrustum() = default;
    constexpr NiFrustum(float fLeft, float fRight, float fTop, float fBottom, float fNear, float fFar,
                        bool bOrtho = false)
        : m_fLeft(fLeft),
          m_fRight(fRight),
          m_fTop(fTop),
          m_fBottom(fBottom),
          m_fNear(fNear),
          m_fFar(fFar),
          m_bOrtho(bOrtho) {}

    constexpr bool operator==(const NiFrustum& kOther) const {
        return m_fLeft == kOther.m_fLeft && m_fRight == kOther.m_fRight && m_fTop == kOther.m_fTop &&
               m_fBottom == kOther.m_fBottom && m_fNear == kOther.m_fNear && m_fFar == kOther.m_fFar &&
               m_bOrtho == kOther.m_bOrtho;
    }
    constexpr bool operator!=(const NiFrustum& kOther) const { return !(*this == kOther); }

    // Viewer line "name = (L=..,R=..,T=..,B=..,N=..,F=..,ortho)"; engine
    // allocated like the other viewer strings.
    char* GetViewerString(const char* pcName) const;

    float m_fLeft = 0.0f;
    float m_fRight = 0.0f;
    float m_fTop = 0.0f;
    float m_fBottom = 0.0f;
    float m_fNear = 0.0f;
    float m_fFar = 0.0f;
    bool m_bOrtho = false;
};
