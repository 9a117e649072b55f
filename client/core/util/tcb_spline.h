// The Kochanek-Bartels (tension, continuity, bias) spline for four-component
// values, interpolated as a cubic Hermite curve.
#pragma once

#include "client/core/float4.h"

// One key's spline parameters, read in this order.
struct TcbParameters {
    float tension = 0.0f;
    float continuity = 0.0f;
    float bias = 0.0f;
};

// (1-T)(1+C)(1+B)/2 (p - prev) + (1-T)(1-C)(1-B)/2 (next - p).
float TcbOutgoingTangent(float p, float prev, float next, float tension, float continuity, float bias);
// (1-T)(1-C)(1+B)/2 (p - prev) + (1-T)(1+C)(1-B)/2 (next - p).
float TcbIncomingTangent(float p, float prev, float next, float tension, float continuity, float bias);
// The outgoing or incoming tangent of each component.
Float4 TcbTangent4(const Float4& p, const Float4& prev, const Float4& next, const TcbParameters& tcb,
                   bool outgoing);

// The curve from b to c at s (clamped into [0, 1]) with the outgoing tangent
// at b (neighbours a and c) and the incoming tangent at c (neighbours b and
// d): h1 b + h2 tangentB + h3 c + h4 tangentC with h1 = 2s^3 - 3s^2 + 1,
// h2 = s^3 - 2s^2 + s, h3 = -2s^3 + 3s^2, h4 = s^3 - s^2.
Float4 TcbInterpolate4(const Float4& a, const Float4& b, const Float4& c, const Float4& d, float s,
                       const TcbParameters& tcbB, const TcbParameters& tcbC);
