#include <cmath>

#include "BKR/Source/Connectivity/connection_field_line.h"
#include "BKR/Source/Foundation/geometry.h"

namespace Orvo {

namespace {

constexpr float kAxleTolerance = 0.005f;
constexpr float kAxleCos45 = 0.7071068f;
constexpr float kAxleQuarter = Pi * 0.5f;

const ConnectionFieldAxle* AsAxle(const ConnectionField* field) {
    return FieldOfFamily<ConnectionFieldAxle>(field, kFamilyAxle);
}

bool IsPair(std::uint32_t a, std::uint32_t b, std::uint32_t x, std::uint32_t y) {
    return (a == x && b == y) || (a == y && b == x);
}

bool IsThreeOrNineteen(std::uint32_t s) { return s == 3 || s == 19; }

bool Within(float a, float b, float tolerance) { return std::fabs(a - b) < tolerance; }

// s a multiple of the step, within the tolerance; a zero step aligns anything.
bool OnStep(float s, float step) {
    if (!(step > 0.0f)) return true;
    const float r = std::fabs(std::fmod(s, step));
    return r < kAxleTolerance || Within(r, step, kAxleTolerance);
}

bool InRange(float s, float low, float high) {
    return s >= low - kAxleTolerance && s <= high + kAxleTolerance;
}

}  // namespace

ConnectionFieldAxle::ConnectionFieldAxle(const Matrix3D& transformation, std::uint32_t subtype, float length,
                                         bool startCapped, bool endCapped, bool grabbing,
                                         bool requiresGrabbing, float step)
    : ConnectionFieldLineHelper(transformation, kFamilyAxle, subtype, length, startCapped, endCapped),
      step_(step),
      grabbing_(grabbing ? 1 : 0),
      requiresGrabbing_(requiresGrabbing ? 1 : 0) {}

ConnectionFieldAxle* ConnectionFieldAxle::CreateFromDescription(const Matrix3D& transformation,
                                                                std::uint32_t subtype, float length,
                                                                bool startCapped, bool endCapped,
                                                                bool grabbing, bool requiresGrabbing) {
    if (subtype >= kAxleKindCount || !IsUsableLength(length)) return nullptr;
    return new ConnectionFieldAxle(transformation, subtype, length, startCapped, endCapped, grabbing,
                                   requiresGrabbing, subtype == 2 ? length : 0.08f);
}

ConnectionField* ConnectionFieldAxle::Clone(RefPointer<ConnectionField>& out) const {
    auto* copy = new ConnectionFieldAxle(*this);
    out = copy;
    return copy;
}

bool ConnectionFieldAxle::IsCompatible(const ConnectionField* other) const {
    return AsAxle(other) != nullptr && AxleKind(subtype_, other->GetSubtype()) >= 2;
}

bool ConnectionFieldAxle::IsCompatibleAt(std::uint32_t, const ConnectionField* other, std::uint32_t) const {
    if (IsCompatible(other)) return true;
    return AsAxle(other) != nullptr && (subtype_ & 1u) == 0 && subtype_ == other->GetSubtype();
}

std::uint32_t ConnectionFieldAxle::TestOverlap(const Matrix3D& world, const ConnectionFieldAxle& other,
                                               const Matrix3D& otherWorld, bool same) const {
    const std::uint32_t m = AxleKind(subtype_, other.subtype_);
    if (m == 0) return 0;
    const bool thisOdd = (subtype_ & 1u) != 0;
    const ConnectionFieldAxle& o = thisOdd ? *this : other;
    const ConnectionFieldAxle& e = thisOdd ? other : *this;
    const Matrix3D& oWorld = thisOdd ? world : otherWorld;
    const Matrix3D& eWorld = thisOdd ? otherWorld : world;
    const float s = (Origin(eWorld) - Origin(oWorld)).Dot(AxisY(oWorld));
    const float lo = o.length_, le = e.length_;
    const float tol = kAxleTolerance;

    // 1. The segments must overlap.
    if (same) {
        if (s >= 0.0f ? !(s < lo - tol) : !(le + s >= tol)) return 0;
    } else if (!(s > tol && s + tol < lo + le)) {
        return 0;
    }
    if (m == kConnectionBlocked) return kConnectionBlocked;
    // 3. Capped ends.
    if (o.startCapped_ && (same ? s < -tol : s < le - tol)) return kConnectionBlocked;
    if (o.endCapped_ && (same ? lo + tol < le + s : lo + tol < s)) return kConnectionBlocked;
    if (e.startCapped_ && (same ? s > tol : lo - tol > s)) return kConnectionBlocked;
    if (e.endCapped_ && (same ? lo - tol > le + s : le + tol < s)) return kConnectionBlocked;
    // 4. Grabbing.
    if (o.requiresGrabbing_ && !e.grabbing_) return kConnectionBlocked;
    // 5. Positions by subtype.
    const std::uint32_t a = subtype_, b = other.subtype_;
    const bool equalLengths = Within(le, lo, 0.0001f);
    if ((IsThreeOrNineteen(a) && b == 2) || (a == 2 && IsThreeOrNineteen(b))) {
        if (equalLengths) return Within(s, same ? 0.0f : lo, tol) ? m : kConnectionBlocked;
        if (!(lo > le) || !OnStep(s, e.step_)) return kConnectionBlocked;
        return (same ? InRange(s, 0.0f, lo - le) : InRange(s, le, lo)) ? m : kConnectionBlocked;
    }
    if (IsThreeOrNineteen(o.subtype_)) {
        if (equalLengths) return Within(s, same ? 0.08f : lo + 0.08f, tol) ? m : kConnectionBlocked;
        if (!(lo > le) || !OnStep(s, e.step_)) return kConnectionBlocked;
        return (same ? InRange(s, 0.08f, lo - le - 0.08f) : InRange(s, le + 0.08f, lo - 0.08f))
                   ? m
                   : kConnectionBlocked;
    }
    if (IsPair(a, b, 17, 2)) {
        const float l = a == 17 ? other.length_ : length_;
        const float as = std::fabs(s);
        if (same) {
            if (as < 0.001f) return m;
            return as < l - 0.081f ? kConnectionBlocked : kConnectionNone;
        }
        if (as >= l + 0.001f) return kConnectionNone;
        if (as > l - 0.001f) return m;
        return as > 0.081f ? kConnectionBlocked : kConnectionNone;
    }
    return m;
}

std::uint32_t ConnectionFieldAxle::TestConnection(const Matrix3D& world, const ConnectionField* other,
                                                  const Matrix3D& otherWorld, ConnectionInfo* info) const {
    const ConnectionFieldAxle* axle = AsAxle(other);
    if (axle == nullptr) return kConnectionNone;
    const Vector3 a1 = AxisY(world), a2 = AxisY(otherWorld);
    const bool same = a2.IsEqual(a1, 0.01f);
    if (!same && !a2.IsEqual(-a1, 0.01f)) return kConnectionNone;
    const Vector3 o1 = Origin(world), o2 = Origin(otherWorld);
    if (!IsPointOnLine(o1, a1, o2, 0.0025f) || !IsPointOnLine(o1, a1, o2 + a2 * 10.0f, 0.0025f)) {
        return kConnectionNone;
    }
    std::uint32_t m = TestOverlap(world, *axle, otherWorld, same);
    if (m >= 2 && IsPair(subtype_, axle->subtype_, 4, 5)) {
        const float z = AxisZ(world).Dot(AxisZ(otherWorld));
        if (!(Within(z, 0.0f, 0.01f) || Within(z, 1.0f, 0.01f) || Within(z, -1.0f, 0.01f)))
            m = kConnectionBlocked;
    }
    if (m >= 2 && info != nullptr) {
        info->reversed = !same;
        info->value = (o2 - o1).Dot(a1);
    }
    return m;
}

void ConnectionFieldAxle::Connect(ConnectionField* other, const ConnectionInfo& info,
                                  Attributes& attributes) {
    if (AsAxle(other) != nullptr) {
        auto* axle = static_cast<ConnectionFieldAxle*>(other);
        ++connectionCount_;
        ++axle->connectionCount_;
        attributes.friction = AxleValue(subtype_, axle->subtype_);
        attributes.frictionValid = attributes.friction > 0.0f;
    }
    NotifyConnected(other, info, attributes);
}

void ConnectionFieldAxle::Disconnect(ConnectionField* other, const ConnectionInfo& info) {
    if (AsAxle(other) != nullptr) {
        auto* axle = static_cast<ConnectionFieldAxle*>(other);
        if (connectionCount_ > 0) --connectionCount_;
        if (axle->connectionCount_ > 0) --axle->connectionCount_;
    }
    NotifyDisconnected(other, info);
}

void ConnectionFieldAxle::GetConnectionFrame(bool own, const ConnectionField* other,
                                             const ConnectionInfo& info, Vector3& axis, Vector3& reference,
                                             Vector3& position) const {
    const ConnectionFieldAxle* f = own ? this : AsAxle(other);
    if (f == nullptr) return;
    const Matrix3D& m = f->transformation_;
    const bool flipped = info.reversed && (f->subtype_ & 1u) != 0;
    TransformVector(axis, Vector3(0.0f, flipped ? -1.0f : 1.0f, 0.0f), m);
    TransformVector(reference, Vector3(0.0f, 0.0f, 1.0f), m);
    position = Origin(m);
    if (info.type == kConnectionHinge) {
        const float t = std::fmin(std::fmax(info.value, 0.0f), length_);
        float point = t;
        if (!own) {
            point = info.reversed ? info.value - t : t - info.value;
            point = std::fmin(std::fmax(point, 0.0f), f->length_);
        }
        TransformPoint(position, Vector3(0.0f, point, 0.0f), m);
    } else if (flipped) {
        TransformPoint(position, Vector3(0.0f, f->length_, 0.0f), m);
    }
}

bool ConnectionFieldAxle::PickPoint(const Matrix3D& world, const Vector3& origin, const Vector3& direction,
                                    float maximum, float& distance, std::uint32_t& index,
                                    Matrix3D& placement) const {
    const Vector3 a = Origin(world), b = a + AxisY(world) * length_;
    if (!(RaySegmentDistanceSquared(origin, direction, a, b) <= 0.0576f)) return false;
    Vector3 pa, pb;
    float s = 0.0f, t = 0.0f;
    if (!LineLineClosestPoints(origin, origin + direction, a, b, pa, pb, s, t)) return false;
    if (!(t >= -1e-5f && t <= 1.0f + 1e-5f)) return false;
    const float position = RoundToMultiple(t * length_, 0.08f);
    Vector3 point;
    TransformPoint(point, Vector3(0.0f, position, 0.0f), world);
    const float d = Vector3::DistanceSquared(point, origin);
    if (d > maximum + 0.0064f) return false;
    distance = d;
    index = 0;
    placement.SetTranslationMatrix(0.0f, position, 0.0f);
    return true;
}

std::uint32_t ConnectionFieldAxle::PlaceAlong(const Matrix3D& world, const ConnectionFieldAxle& other,
                                              const Matrix3D& otherWorld, bool same, float t,
                                              Matrix3D& placement) const {
    const Vector3 a1 = AxisY(world);
    Matrix3D turned = otherWorld;
    turned.SetTranslation(Vector3());
    const Vector3 a2 = AxisY(otherWorld);
    const Vector3 target = same ? a1 : -a1;
    Vector3 turnAxis = a2.Cross(target);
    if (!turnAxis.IsNearlyZero()) {
        turnAxis.Normalize();
        Matrix3D turn;
        turn.SetRotation(turnAxis, SafeAcos(a2.Dot(target)));
        turned = ThenApply(turned, turn);
    }
    if (IsPair(subtype_, other.subtype_, 4, 5)) {
        // Square the cross sections to the nearest quarter turn.
        const float angle = SignedAngle(a1, AxisZ(turned), AxisZ(world));
        const float rest = angle - kAxleQuarter * std::round(angle / kAxleQuarter);
        if (std::fabs(rest) >= 0.001f) {
            Matrix3D square;
            square.SetRotation(a1, rest);
            turned = ThenApply(turned, square);
        }
    }

    const float l1 = length_, l2 = other.length_;
    if ((IsThreeOrNineteen(subtype_) && other.subtype_ == 2) ||
        (subtype_ == 2 && IsThreeOrNineteen(other.subtype_))) {
        t = RoundToMultiple(t, subtype_ == 2 ? step_ : other.step_);
    } else if (IsPair(subtype_, other.subtype_, 17, 2)) {
        const float l = subtype_ == 2 ? l1 : l2;
        if (same && t > -0.4f && t < 0.4f)
            t = 0.0f;
        else if (!same && t > l - 0.4f && t < l + 0.4f)
            t = l;
        else
            return kConnectionNone;
    } else {
        t = RoundToMultiple(t, 0.08f);
        const auto pull = [&t](bool applies, float to) {
            if (!applies) return true;
            if (std::fabs(t - to) > 0.4f) return false;
            t = to;
            return true;
        };
        if (startCapped_ && !pull(same ? t < 0.0f : t < l2, same ? 0.0f : l2)) return kConnectionNone;
        if (endCapped_ && !pull(same ? t + l2 > l1 : t > l1, same ? l1 - l2 : l1)) return kConnectionNone;
        if (other.startCapped_ && !pull(same ? t > 0.0f : t < l1, same ? 0.0f : l1)) return kConnectionNone;
        if (other.endCapped_ && !pull(same ? t + l2 < l1 : t > l2, same ? l1 - l2 : l2))
            return kConnectionNone;
    }
    turned.SetTranslation(Origin(world) + a1 * t);
    if (!IsFinite(turned)) return kConnectionNone;
    placement = turned;
    return TestOverlap(world, other, placement, same);
}

std::uint32_t ConnectionFieldAxle::Snap(const Matrix3D& world, const ConnectionField* other,
                                        const Matrix3D& otherWorld, float maximum, float& distance,
                                        Matrix3D& placement) const {
    const ConnectionFieldAxle* axle = AsAxle(other);
    if (axle == nullptr) return kConnectionNone;
    const Vector3 a1 = AxisY(world), a2 = AxisY(otherWorld);
    const Vector3 o1 = Origin(world), o2 = Origin(otherWorld);
    const float dot = a1.Dot(a2);
    bool same = false;
    if (dot > kAxleCos45)
        same = true;
    else if (!(dot <= -kAxleCos45))
        return kConnectionNone;
    Vector3 p1, p2;
    float s = 0.0f, u = 0.0f;
    if (!LineLineClosestPoints(o1, o1 + a1, o2, o2 + a2, p1, p2, s, u)) {
        // Parallel lines: the other origin's foot on this line.
        s = a1.Dot(o2 - o1);
        u = 0.0f;
        p1 = o1 + a1 * s;
        p2 = o2;
    }
    distance = Vector3::DistanceSquared(p1, p2);
    if (distance > maximum) return kConnectionNone;
    return PlaceAlong(world, *axle, otherWorld, same, same ? s - u : s + u, placement);
}

std::uint32_t ConnectionFieldAxle::SnapAlongRay(const Matrix3D& world, const ConnectionField* other,
                                                const Matrix3D& otherWorld, const Vector3& origin,
                                                const Vector3& direction, float maximum, float& distance,
                                                Matrix3D& placement) const {
    const ConnectionFieldAxle* axle = AsAxle(other);
    if (axle == nullptr) return kConnectionNone;
    const Vector3 a1 = AxisY(world), a2 = AxisY(otherWorld);
    const Vector3 o1 = Origin(world), o2 = Origin(otherWorld);
    const float dot = a1.Dot(a2);
    bool same = false;
    if (dot > kAxleCos45)
        same = true;
    else if (!(dot <= -kAxleCos45))
        return kConnectionNone;
    const Plane screen(direction, o1);
    Vector3 far1, near2, far2;
    if (!IntersectLinePlaneThrough(origin, o1 + a1 * length_, screen, far1) ||
        !IntersectLinePlaneThrough(origin, o2, screen, near2) ||
        !IntersectLinePlaneThrough(origin, o2 + a2 * axle->length_, screen, far2)) {
        return kConnectionNone;
    }
    float t1 = 0.0f, t2 = 0.0f;
    Vector3 u, v, w;
    SegmentSegmentParametersByEnds(o1, far1, near2, far2, t1, t2, u, v, w);
    if (!std::isfinite(t1) || !std::isfinite(t2)) return kConnectionNone;
    const Vector3 pa = o1 + (far1 - o1) * t1, pb = near2 + (far2 - near2) * t2;
    if (Vector3::DistanceSquared(pa, pb) > 0.159992f) return kConnectionNone;
    const float pos = t1 * length_;
    distance = Vector3::DistanceSquared(o1 + a1 * pos, origin);
    if (!(distance < maximum)) return kConnectionNone;
    const float along = t2 * axle->length_;
    return PlaceAlong(world, *axle, otherWorld, same, same ? pos - along : pos + along, placement);
}

std::uint32_t ConnectionFieldAxle::MeasureAlignment(const Matrix3D& world, const ConnectionField* other,
                                                    const Matrix3D& otherWorld, const Vector3& axis,
                                                    const Vector3& reference, const Vector3& point,
                                                    float& angle) const {
    if (other == nullptr || other->GetFamily() != family_) return 0;
    const std::uint32_t k = AxleKind(subtype_, other->GetSubtype());
    if (k < 2) return 0;
    const Vector3 a1 = AxisY(world), a2 = AxisY(otherWorld);
    if (!(std::fabs(std::fabs(axis.Dot(a1)) - 1.0f) < 0.001f) ||
        !(std::fabs(std::fabs(axis.Dot(a2)) - 1.0f) < 0.001f)) {
        return k;
    }
    const Vector3 o1 = Origin(world), o2 = Origin(otherWorld);
    if (!(std::fabs(DistanceToLine(point, axis, o1) - DistanceToLine(point, axis, o2)) < 0.0001f)) return 0;
    if (Vector3::Distance(o1, o2) + 0.0001f > 1.0f) return 0;
    float c = reference.Dot(AxisZ(world));
    c = std::fmin(std::fmax(c, -1.0f), 1.0f);
    if (axis.Dot(a1) > 0.0f) c = -c;
    angle = SafeAcos(c);
    return k;
}

}  // namespace Orvo
