// Squared distance between a segment and a triangle or a parallelogram, with
// the parameters of a closest pair: the segment point O + r D and the patch
// point P0 + s E0 + t E1. All three parameters are written on every path.
#pragma once

#include "engine/main/ni_distance.h"

float NiSqrDistSegmentTriangle(const NiSegment3& kSegment, const NiTriangle3& kTriangle, float& fR, float& fS,
                               float& fT);
float NiSqrDistSegmentParallelogram(const NiSegment3& kSegment, const NiParallelogram3& kParallelogram,
                                    float& fR, float& fS, float& fT);
