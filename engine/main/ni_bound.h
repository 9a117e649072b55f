// Bounding sphere: a centre and a radius; a radius of 0 means "empty" and is
// skipped when bounds are merged.
#pragma once

#include "engine/main/ni_point3.h"

#include <cstdint>

class NiStream;
class NiTransform;

class NiBound {
public:
    NiBound() : m_kCenter(0.0f, 0.0f, 0.0f), m_fRadius(0.0f) {}
    NiBound(const NiPoint3& kCenter, float fRadius) : m_kCenter(kCenter), m_fRadius(fRadius) {}

    const NiPoint3& GetCenter() const { return m_kCenter; }
    void SetCenter(const NiPoint3& kCenter) { m_kCenter = kCenter; }
    float GetRadius() const { return m_fRadius; }
    void SetRadius(float fRadius) { m_fRadius = fRadius; }
    void SetCenterAndRadius(const NiPoint3& kCenter, float fRadius) {
        m_kCenter = kCenter;
        m_fRadius = fRadius;
    }

    // This bound = the source moved by the transform (centre transformed,
    // radius times the scale).
    void Update(const NiBound& kSource, const NiTransform& kTransform);
    // Grows to the smallest sphere that encloses both.
    void Merge(const NiBound& kOther);
    // In files: the centre (three floats), then the radius.
    void LoadBinary(NiStream& kStream);
    void SaveBinary(NiStream& kStream) const;
    // The bounding sphere of a point array.
    void ComputeFromData(std::uint16_t usCount, const NiPoint3* pkPoints);

    // True when the radii or any centre coordinate differ (exact).
    bool operator!=(const NiBound& kOther) const {
        return m_fRadius != kOther.m_fRadius || m_kCenter.x != kOther.m_kCenter.x ||
               m_kCenter.y != kOther.m_kCenter.y || m_kCenter.z != kOther.m_kCenter.z;
    }
    bool operator==(const NiBound& kOther) const { return !(*this != kOther); }

    // "%s = (%g, %g, %g) , %g", engine-allocated.
    char* GetViewerString(const char* pcName) const;

private:
    NiPoint3 m_kCenter;
    float m_fRadius;
};
