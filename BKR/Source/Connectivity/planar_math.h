#pragma once
// Geometry the planar field's tests share: plane alignment, grid rounding and
// the on-grid tolerances.
#include <cstdint>

#include "BKR/Source/Foundation/math.h"

namespace Orvo {

class ConnectionFieldPlanar;

struct PlanarAlignment {
    // 0-3 for quarter turns, 4 for any other angle.
    std::uint32_t quarter = 0;
    float angle = 0.0f;
    // The second origin's offset on the first field's X and Z axes.
    float dx = 0.0f;
    float dz = 0.0f;
};

// Whether the second field's plane lies on the first's, and how it is turned
// and offset. Arguments are the two world matrices.
bool AlignPlanes(const Matrix3D& first, const Matrix3D& second, PlanarAlignment& out);
// The angle from the first X axis to the second, 0 to 2 pi, measured towards Z.
float PlanarTurnAngle(const Matrix3D& first, const Matrix3D& second);
// Nearest whole number, halves rounding up; clamped far outside any grid.
std::int64_t RoundToGrid(float x);
// An offset that lies within 0.08 of a grid line (quarter-turned fields).
bool IsOnGrid(float offset);
// A turned field's point within 0.1 of a node line.
bool IsNearNode(float offset);
// Both fields' elements in one rigid structure and their world X axes
// parallel or perpendicular.
bool SameRigidAndSquare(const ConnectionFieldPlanar& a, const ConnectionFieldPlanar& b);

}  // namespace Orvo
