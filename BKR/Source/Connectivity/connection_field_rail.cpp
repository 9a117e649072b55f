#include "BKR/Source/Connectivity/connection_field_rail.h"

#include <cmath>

#include "BKR/Source/Foundation/geometry.h"

namespace Orvo {

namespace {

constexpr float kLineTolerance = 0.005f;
constexpr float kLineCos45 = 0.70710677f;

Vector3 RailAxis(const Matrix3D& m) { return -AxisZ(m); }

const ConnectionFieldRail* AsRail(const ConnectionField* field) {
    return FieldOfFamily<ConnectionFieldRail>(field, kFamilyRail);
}

// Projects a point onto the view plane along the line from the eye.
bool ProjectFromEye(const Vector3& eye, const Vector3& point, const Plane& plane, Vector3& out) {
    return IntersectLinePlaneThrough(eye, point, plane, out);
}

}  // namespace

std::uint32_t TestSegments(float t, const ConnectionFieldLineHelper& d, const ConnectionFieldLineHelper& e,
                           bool same, std::uint32_t joined) {
    const float ld = d.GetLength(), le = e.GetLength(), tol = kLineTolerance;
    if (same) {
        if (t >= 0.0f ? !(t < ld - tol) : !(le + t >= tol)) return kConnectionNone;
    } else if (!(t > tol && t < ld + le - tol)) {
        return kConnectionNone;
    }
    if (d.IsStartCapped() && (same ? t < -tol : t < le - tol)) return kConnectionBlocked;
    if (d.IsEndCapped() && (same ? le + t > ld + tol : t > ld + tol)) return kConnectionBlocked;
    if (e.IsStartCapped() && (same ? t > tol : t < ld - tol)) return kConnectionBlocked;
    if (e.IsEndCapped() && (same ? ld - tol > t + le : t > le + tol)) return kConnectionBlocked;
    return joined;
}

ConnectionFieldRail::ConnectionFieldRail(const Matrix3D& transformation, std::uint32_t subtype, float length)
    : ConnectionFieldLineHelper(transformation, kFamilyRail, subtype, length, false, false) {}

ConnectionFieldRail* ConnectionFieldRail::CreateFromDescription(const Matrix3D& transformation,
                                                                std::uint32_t subtype, float length) {
    if (!IsUsableLength(length)) return nullptr;
    return new ConnectionFieldRail(transformation, subtype, length);
}

ConnectionField* ConnectionFieldRail::Clone(RefPointer<ConnectionField>& out) const {
    auto* copy = new ConnectionFieldRail(*this);
    out = copy;
    return copy;
}

bool ConnectionFieldRail::IsCompatibleAt(std::uint32_t, const ConnectionField* other, std::uint32_t) const {
    return AsRail(other) != nullptr && ((subtype_ ^ other->GetSubtype()) & 1u) != 0;
}

void ConnectionFieldRail::Connect(ConnectionField* other, const ConnectionInfo& info,
                                  Attributes& attributes) {
    if (AsRail(other) != nullptr) {
        auto* rail = static_cast<ConnectionFieldRail*>(other);
        ((subtype_ & 1u) != 0 ? this : rail)->occupied_ = 1;
    }
    NotifyConnected(other, info, attributes);
}

void ConnectionFieldRail::Disconnect(ConnectionField* other, const ConnectionInfo& info) {
    if (AsRail(other) != nullptr) {
        auto* rail = static_cast<ConnectionFieldRail*>(other);
        ((subtype_ & 1u) != 0 ? this : rail)->occupied_ = 0;
    }
    NotifyDisconnected(other, info);
}

void ConnectionFieldRail::CollectFreePoints(const Matrix3D&, const Vector3&, float, FreePointLists&) {}

void ConnectionFieldRail::GetConnectionFrame(bool own, const ConnectionField* other, const ConnectionInfo&,
                                             Vector3& axis, Vector3& reference, Vector3& position) const {
    const ConnectionField* f = own ? this : other;
    axis = Vector3(0.0f, 1.0f, 0.0f);
    reference = Vector3(0.0f, 0.0f, -1.0f);
    if (f != nullptr) position = Origin(f->GetTransformation());
}

std::uint32_t ConnectionFieldRail::TestConnection(const Matrix3D& world, const ConnectionField* other,
                                                  const Matrix3D& otherWorld, ConnectionInfo*) const {
    const ConnectionFieldRail* rail = AsRail(other);
    if (rail == nullptr || (subtype_ ^ rail->subtype_) != 1u) return kConnectionNone;
    if (!AxisY(otherWorld).IsEqual(AxisY(world), 0.01f)) return kConnectionNone;
    const Vector3 a1 = RailAxis(world), a2 = RailAxis(otherWorld);
    if (!a2.IsEqual(a1, 0.01f) && !a2.IsEqual(-a1, 0.01f)) return kConnectionNone;
    if (!IsPointOnLine(Origin(world), a1, Origin(otherWorld), 0.01f)) return kConnectionNone;
    const bool thisOdd = (subtype_ & 1u) != 0;
    const Matrix3D& dWorld = thisOdd ? world : otherWorld;
    const Matrix3D& eWorld = thisOdd ? otherWorld : world;
    const float t = (Origin(eWorld) - Origin(dWorld)).Dot(RailAxis(dWorld));
    return TestSegments(t, thisOdd ? *this : *rail, thisOdd ? *rail : *this, true, kConnectionRigid);
}

std::uint32_t ConnectionFieldRail::Place(const Matrix3D& world, const ConnectionFieldRail& other,
                                         const Matrix3D& otherWorld, bool same, float offset,
                                         Matrix3D& placement) const {
    Matrix3D m = world;
    if (!same) {
        Matrix3D half;
        half.SetRotation(AxisY(world), Pi);
        const Vector3 o = Origin(world);
        m.SetTranslation(Vector3());
        m = ThenApply(m, half);
        m.SetTranslation(o);
    }
    m.SetTranslation(Origin(world) + RailAxis(world) * offset);
    if (!IsFinite(m)) return kConnectionNone;
    placement = m;
    const bool thisOdd = (subtype_ & 1u) != 0;
    const Vector3 otherAxis = RailAxis(otherWorld);
    const float t = thisOdd ? (Origin(m) - Origin(world)).Dot(RailAxis(world))
                            : (Origin(world) - Origin(m)).Dot(otherAxis);
    return TestSegments(t, thisOdd ? *this : other, thisOdd ? other : *this, same, kConnectionRigid);
}

std::uint32_t ConnectionFieldRail::Snap(const Matrix3D& world, const ConnectionField* other,
                                        const Matrix3D& otherWorld, float maximum, float& distance,
                                        Matrix3D& placement) const {
    const ConnectionFieldRail* rail = AsRail(other);
    if (rail == nullptr || occupied_ || rail->occupied_) return kConnectionNone;
    const Vector3 a1 = RailAxis(world), a2 = RailAxis(otherWorld);
    const float c = a1.Dot(a2);
    const bool same = c > kLineCos45;
    if (!same && !(c <= -kLineCos45)) return kConnectionNone;
    float s = 0.0f, s2 = 0.0f;
    SegmentSegmentDistances(Origin(world), a1, length_, Origin(otherWorld), a2, rail->length_, s, s2);
    distance = Vector3::DistanceSquared(Origin(world) + a1 * s, Origin(otherWorld) + a2 * s2);
    if (!(distance < maximum)) return kConnectionNone;
    return Place(world, *rail, otherWorld, same, same ? s - s2 : s + s2, placement);
}

std::uint32_t ConnectionFieldRail::SnapAlongRay(const Matrix3D& world, const ConnectionField* other,
                                                const Matrix3D& otherWorld, const Vector3& origin,
                                                const Vector3& direction, float maximum, float& distance,
                                                Matrix3D& placement) const {
    const ConnectionFieldRail* rail = AsRail(other);
    if (rail == nullptr || occupied_ || rail->occupied_) return kConnectionNone;
    const Vector3 a1 = RailAxis(world), a2 = RailAxis(otherWorld);
    const float c = a1.Dot(a2);
    const bool same = c > kLineCos45;
    if (!same && !(c <= -kLineCos45)) return kConnectionNone;
    const Vector3 o1 = Origin(world), o2 = Origin(otherWorld);
    const Plane view(direction, o1);
    Vector3 p1, q0, q1;
    if (!ProjectFromEye(origin, o1 + a1 * length_, view, p1) || !ProjectFromEye(origin, o2, view, q0) ||
        !ProjectFromEye(origin, o2 + a2 * rail->length_, view, q1)) {
        return kConnectionNone;
    }
    float f = 0.0f, f2 = 0.0f;
    Vector3 u, v, w;
    SegmentSegmentParametersByEnds(o1, p1, q0, q1, f, f2, u, v, w);
    if (!std::isfinite(f) || !std::isfinite(f2)) return kConnectionNone;
    if (Vector3::DistanceSquared(o1 + u * f, q0 + v * f2) > 3.0f) return kConnectionNone;
    const float along = f * length_;
    distance = Vector3::DistanceSquared(o1 + a1 * along, origin);
    if (!(distance < maximum)) return kConnectionNone;
    const float other2 = f2 * rail->length_;
    return Place(world, *rail, otherWorld, same, same ? along - other2 : along + other2, placement);
}

}  // namespace Orvo
