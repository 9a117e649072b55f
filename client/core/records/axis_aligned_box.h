#pragma once
// The bounds record of models, build areas, properties and placed objects: an
// axis-aligned box with an optional anchor (a pivot its owner chooses, such as
// a model's base point). A plain value: copied freely, owns nothing. y is up,
// so the bottom face lies at m_min.y. Bit-stream records carry only the two
// corners; the anchor never travels.
#include <cstdint>
#include <vector>

#include "engine/main/ni_matrix3.h"
#include "engine/main/ni_point3.h"

class AxisAlignedBox {
public:
    AxisAlignedBox() = default;
    // Keeps the corners as given: corners in the wrong order make a box whose
    // min exceeds its max, which every containment test then fails.
    AxisAlignedBox(const NiPoint3& min, const NiPoint3& max) : m_min(min), m_max(max) {}

    // Grows the box to enclose the point.
    AxisAlignedBox& Extend(const NiPoint3& point);
    NiPoint3 GetCenter() const;
    // The anchor (or the centre) lowered onto the bottom face.
    NiPoint3 GetBaseCenter() const;
    // False for no points (the box is left alone); else the bounds of them.
    static bool FromPoints(const std::vector<NiPoint3>& points, AxisAlignedBox& box);
    // Appends the eight corners, min first and max last.
    void GetCorners(std::vector<NiPoint3>& corners) const;
    // Turns the box about its pivot (anchor, else centre) and replaces it by
    // the axis-aligned bounds of the result; the anchor stays where it was.
    AxisAlignedBox& Rotate(const NiMatrix3& rotation);

    NiPoint3 m_min{0.0f, 0.0f, 0.0f};
    NiPoint3 m_max{0.0f, 0.0f, 0.0f};
    std::uint8_t m_hasAnchor = 0;
    NiPoint3 m_anchor{0.0f, 0.0f, 0.0f};
};
