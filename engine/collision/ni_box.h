// The oriented box of the collision library: a centre, three unit
// orthogonal axes and a half-width along each. Box trees and the camera keep
// boxes in pairs: the model-space box, then its world-space box.
#pragma once

#include "engine/main/ni_point3.h"

#include <cstdint>

class NiStream;
class NiTransform;

class NiBox {
public:
    NiBox()
        : m_kCenter(0.0f, 0.0f, 0.0f),
          m_akAxis{NiPoint3(1.0f, 0.0f, 0.0f), NiPoint3(0.0f, 1.0f, 0.0f), NiPoint3(0.0f, 0.0f, 1.0f)},
          m_afExtent{1.0f, 1.0f, 1.0f} {}

    // pkPair[1] = pkPair[0] carried by the transform (centre moved, axes
    // rotated, extents times the scale).
    static void UpdateWorld(NiBox* pkPair, const NiTransform& kTransform);
    // Exact comparison of all fifteen floats.
    bool operator==(const NiBox& kOther) const;
    bool operator!=(const NiBox& kOther) const { return !(*this == kOther); }

    // In files: centre, the three axes, the three extents (60 bytes).
    void SaveBinary(NiStream& kStream) const;
    void LoadBinary(NiStream& kStream);

    // Slab test of the half-line from the origin; the direction need not be
    // unit length. A ray starting inside the box always hits.
    static bool TestRay(const NiPoint3& kOrigin, const NiPoint3& kDir, const NiBox& kBox);
    // The normal used at a contact point: the flat axis of a flat box, else
    // the gradient of the ellipsoid inscribed in the box.
    static void GetSurfaceNormal(const NiBox& kBox, const NiPoint3& kPoint, NiPoint3& kNormal);
    // Whether two boxes moving at constant velocities meet during [0, fTime]
    // (touching counts): the fifteen separating axes over the interval.
    static bool TestMovingBoxes(const NiBox& kA, const NiBox& kB, const NiPoint3& kVA, const NiPoint3& kVB,
                                float fTime);
    // The first time they touch (0 when they overlap at time 0, the point
    // then left as it was) and a point of contact.
    static bool FindMovingBoxes(const NiBox& kA, const NiBox& kB, const NiPoint3& kVA, const NiPoint3& kVB,
                                float fTime, float& fContactTime, NiPoint3& kContactPoint);
    // The enclosing box of a point set (at least one point).
    static void FitToPoints(NiBox& kBox, std::uint16_t usCount, const NiPoint3* pkPoints);

    NiPoint3 m_kCenter;
    NiPoint3 m_akAxis[3];
    float m_afExtent[3];
};
