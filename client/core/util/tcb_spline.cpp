#include "client/core/util/tcb_spline.h"

float TcbOutgoingTangent(float p, float prev, float next, float tension, float continuity, float bias) {
    const float t = 1.0f - tension;
    return t * (1.0f + continuity) * (1.0f + bias) / 2.0f * (p - prev) +
           t * (1.0f - continuity) * (1.0f - bias) / 2.0f * (next - p);
}

float TcbIncomingTangent(float p, float prev, float next, float tension, float continuity, float bias) {
    const float t = 1.0f - tension;
    return t * (1.0f - continuity) * (1.0f + bias) / 2.0f * (p - prev) +
           t * (1.0f + continuity) * (1.0f - bias) / 2.0f * (next - p);
}

Float4 TcbTangent4(const Float4& p, const Float4& prev, const Float4& next, const TcbParameters& tcb,
                   bool outgoing) {
    const auto tangent = outgoing ? &TcbOutgoingTangent : &TcbIncomingTangent;
    return Float4{tangent(p.x, prev.x, next.x, tcb.tension, tcb.continuity, tcb.bias),
                  tangent(p.y, prev.y, next.y, tcb.tension, tcb.continuity, tcb.bias),
                  tangent(p.z, prev.z, next.z, tcb.tension, tcb.continuity, tcb.bias),
                  tangent(p.w, prev.w, next.w, tcb.tension, tcb.continuity, tcb.bias)};
}

Float4 TcbInterpolate4(const Float4& a, const Float4& b, const Float4& c, const Float4& d, float s,
                       const TcbParameters& tcbB, const TcbParameters& tcbC) {
    if (s < 0.0f) s = 0.0f;
    if (s > 1.0f) s = 1.0f;
    const Float4 outgoing = TcbTangent4(b, a, c, tcbB, true);
    const Float4 incoming = TcbTangent4(c, b, d, tcbC, false);
    const float s2 = s * s, s3 = s2 * s;
    const float h1 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h2 = s3 - 2.0f * s2 + s;
    const float h3 = -2.0f * s3 + 3.0f * s2;
    const float h4 = s3 - s2;
    const auto blend = [&](float pb, float tb, float pc, float tc) {
        return h1 * pb + h2 * tb + h3 * pc + h4 * tc;
    };
    return Float4{blend(b.x, outgoing.x, c.x, incoming.x), blend(b.y, outgoing.y, c.y, incoming.y),
                  blend(b.z, outgoing.z, c.z, incoming.z), blend(b.w, outgoing.w, c.w, incoming.w)};
}
