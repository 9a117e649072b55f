#include "resources/geometry/boundary_fit.h"

#include <limits>

namespace {

constexpr float kSideTolerance = 0.05f;
constexpr float kPlateHeight = 0.32f;

NiPoint3 Flat(const NiPoint3& p) { return NiPoint3(p.x, 0.0f, p.z); }

// The y of a × b: which way b turns from a seen from above.
float CrossY(const NiPoint3& a, const NiPoint3& b) { return a.z * b.x - a.x * b.z; }

}  // namespace

SegmentSide SegmentSideTest(const NiPoint3& p, const NiPoint3& a, const NiPoint3& b) {
    SegmentSide side;
    const NiPoint3 e = b - a;
    const NiPoint3 d = p - a;
    side.lenA = d.Length();
    side.lenB = (p - b).Length();
    const float c = d.z * e.x - d.x * e.z;
    side.onInnerSide = side.lenA < kSideTolerance || side.lenB < kSideTolerance || c > -kSideTolerance;
    const float ee = e.Dot(e);
    side.t = ee > kSideTolerance ? e.Dot(d) / ee : 0.0f;
    side.distance = std::numeric_limits<float>::max();
    if (side.t >= 0.0f && side.t <= 1.0f) side.distance = (d - e * side.t).Length();
    return side;
}

bool InsidePolygonXZ(const NiPoint3& point, const std::vector<NiPoint3>& polygon, float* outDistance) {
    if (polygon.empty()) return false;
    const NiPoint3 q = Flat(point);
    float best = std::numeric_limits<float>::max();
    bool inside = false;
    bool firstBefore = false;
    NiPoint3 prev = Flat(polygon.back());
    NiPoint3 cur = Flat(polygon.front());
    // The vertex beyond which the point lay on the last edge passed; until an
    // edge sets it, the first edge's start stands in (with an outer flag).
    NiPoint3 beyond = prev;
    bool beyondFlag = false;

    SegmentSide side = SegmentSideTest(q, prev, cur);
    if (side.t < 0.0f) {
        firstBefore = side.onInnerSide;
    } else if (side.t > 1.0f) {
        beyond = prev;
        beyondFlag = side.onInnerSide;
    } else {
        inside = side.onInnerSide;
        best = side.distance;
        if (side.distance == 0.0f) {
            if (outDistance) *outDistance = 0.0f;
            return inside;
        }
    }

    for (std::size_t i = 1; i < polygon.size(); ++i) {
        prev = cur;
        cur = Flat(polygon[i]);
        side = SegmentSideTest(q, prev, cur);
        if (side.t < 0.0f && side.lenA < best) {
            // The shared vertex prev is nearest: the turn there decides.
            const float k = CrossY(cur - prev, prev - beyond);
            inside = k > 0.0f ? (beyondFlag && side.onInnerSide) : (beyondFlag || side.onInnerSide);
            best = side.lenA;
        } else if (side.t >= 0.0f && side.t <= 1.0f && side.distance < best) {
            inside = side.onInnerSide;
            best = side.distance;
            if (side.distance == 0.0f) break;
        } else if (side.t > 1.0f && side.lenB < best) {
            beyond = prev;
            beyondFlag = side.onInnerSide;
        }
    }

    if (side.t > 1.0f && side.lenB < best) {
        // The closing vertex (the last point) is nearest.
        const float k = CrossY(Flat(polygon.front()) - cur, cur - prev);
        inside = k <= 0.0f ? (firstBefore || side.onInnerSide) : (firstBefore && side.onInnerSide);
        best = side.lenB;
    }
    if (outDistance) *outDistance = best;
    return inside;
}

std::int32_t FitsInsideBoundary(const AxisAlignedBox& box, const std::vector<NiPoint3>& border,
                                bool checkHeight, float extraHeight, float* outDistance) {
    AxisAlignedBox bounds;
    if (!AxisAlignedBox::FromPoints(border, bounds)) return kFitNoBorder;
    if (checkHeight && extraHeight > 0.0f) bounds.Extend(bounds.m_min + NiPoint3(0.0f, extraHeight, 0.0f));

    const NiPoint3 borderSize = bounds.m_max - bounds.m_min;
    const NiPoint3 boxSize = box.m_max - box.m_min;
    std::int32_t code = kFitInside;
    if (boxSize.x > borderSize.x) code |= kFitTooWide;
    if (boxSize.z > borderSize.z) code |= kFitTooDeep;
    if (checkHeight && boxSize.y >= borderSize.y + kPlateHeight) code |= kFitTooTall;
    if (code != kFitInside) return code;

    auto overshoot = [&](float amount) {
        if (outDistance) *outDistance = amount;
        code |= kFitPokesOut;
    };
    if (bounds.m_min.x > box.m_min.x) overshoot(bounds.m_min.x - box.m_min.x);
    if (box.m_max.x > bounds.m_max.x) overshoot(box.m_max.x - bounds.m_max.x);
    if (bounds.m_min.z > box.m_min.z) overshoot(bounds.m_min.z - box.m_min.z);
    if (box.m_max.z > bounds.m_max.z) overshoot(box.m_max.z - bounds.m_max.z);
    if (checkHeight && box.m_max.y > bounds.m_max.y) overshoot(box.m_max.y - bounds.m_max.y);
    if (code != kFitInside) return code;

    if (!InsidePolygonXZ(box.GetBaseCenter(), border, outDistance)) return kFitBaseOutside;
    const NiPoint3 corners[] = {box.m_min, box.m_max, NiPoint3(box.m_min.x, box.m_min.y, box.m_max.z),
                                NiPoint3(box.m_max.x, box.m_min.y, box.m_min.z)};
    for (const NiPoint3& corner : corners) {
        if (!InsidePolygonXZ(corner, border, outDistance)) return kFitPokesOut;
    }
    return kFitInside;
}
