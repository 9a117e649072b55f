// Squared distance between a segment and a triangle or a parallelogram, with
// the parameters of a closest pair: the segment point O + r D and the patch
// point P0 + s E0 + t E1. All three parameters are written on every path.
#pragma once

#include "engine/main/ni_distance.h"

float NiSqrDistSegmentTriangle(const NiSegment3& kSegment, const NiTriangle3& kTriangle, float& fR, float& fS,
                               float& fT);
float NiSqrDistSegmentParallelogram(const NiSegment3& kSegment, const NiParallelogram3& kParallelogram,
                                    float& fR, float& fS, float& fT);

// Squared distance between a triangle P + a0 E0 + a1 E1 and a parallelogram
// Q + b0 F0 + b1 F1, with the parameters of a closest pair: the least of the
// three triangle edges against the parallelogram and the four parallelogram
// edges against the triangle, in that order; a later candidate wins only
// when strictly nearer.
float TriangleParallelogramSquaredDistance(const NiTriangle3& kTriangle,
                                           const NiParallelogram3& kParallelogram, float& fA0, float& fA1,
                                           float& fB0, float& fB1);
