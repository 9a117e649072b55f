#pragma once
// A ribbon along the smooth (uniform Catmull-Rom) curve through a list of
// points, widened at each point by its side vector, coloured along its way.
#include <cstdint>
#include <vector>

#include "engine/main/ni_color.h"
#include "engine/main/ni_point3.h"
#include "engine/main/node.h"
#include "engine/main/ref_ptr.h"

class ResMgrMessage11020;

// The uniform Catmull-Rom spline between p1 and p2 at t (0 to 1).
NiPoint3 CatmullRomPoint(const NiPoint3& p0, const NiPoint3& p1, const NiPoint3& p2, const NiPoint3& p3,
                         float t);

// Null for fewer than 4 points, a step outside [kMinRibbonStep, 1], arrays
// shorter than count, or more samples than 16-bit indices reach.
NiRefPtr<NiNode> BuildSplineRibbon(std::uint32_t count, const NiPoint3* points, const NiPoint3* sides,
                                   const NiColorA* colours, float step, bool doubleSided, float normalScale);
// Request 11020: the ribbon of the request's arrays, stored in m_result.
bool BuildSplineRibbon(ResMgrMessage11020& request);

// Smallest step along a segment: at most 32768 samples per segment, and a
// step that a float parameter below 1 always advances by.
inline constexpr float kMinRibbonStep = 1.0f / 32768.0f;
