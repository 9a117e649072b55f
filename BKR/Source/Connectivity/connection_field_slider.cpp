#include <cmath>
#include <utility>

#include "BKR/Source/Connectivity/connection_field_rail.h"
#include "BKR/Source/Foundation/geometry.h"

namespace Orvo {

namespace {

constexpr float kSliderCos45 = 0.70710677f;
constexpr float kSliderReach = 0.159992f;

const ConnectionFieldSlider* AsSlider(const ConnectionField* field) {
    return FieldOfFamily<ConnectionFieldSlider>(field, kFamilySlider);
}

// The world matrix turned (about its origin) so that its X axis lies along `x`.
Matrix3D TurnXOnto(const Matrix3D& m, const Vector3& x) {
    const Vector3 from = AxisX(m);
    const float dot = from.Dot(x);
    if (dot >= 0.99999f) return m;
    Vector3 axis = from.Cross(x);
    if (axis.IsNearlyZero()) axis = AxisY(m);
    axis.Normalize();
    Matrix3D turn;
    turn.SetRotation(axis, SafeAcos(dot));
    const Vector3 o = Origin(m);
    Matrix3D turned = m;
    turned.SetTranslation(Vector3());
    turned = ThenApply(turned, turn);
    turned.SetTranslation(o);
    return turned;
}

// Pulls an offset back to a capped end when it lies beyond it by at most 0.4.
bool Pull(float& t, bool applies, float to) {
    if (!applies) return true;
    if (std::fabs(t - to) > 0.4f) return false;
    t = to;
    return true;
}

float NearestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p, float& distance) {
    Vector3 q;
    float length = 0.0f, along = 0.0f;
    ClosestPointOnSegment(q, a, b, p, length, along);
    distance = Vector3::DistanceSquared(q, p);
    return length > 0.00001f ? along / length : 0.0f;
}

}  // namespace

ConnectionFieldSlider::ConnectionFieldSlider(const Matrix3D& transformation, std::uint32_t subtype,
                                             float length, bool startCapped, bool endCapped, bool hasSpring,
                                             float rest, float stiffness, float damping)
    : ConnectionFieldLineHelper(transformation, kFamilySlider, subtype, length, startCapped, endCapped),
      springRest_(rest),
      springStiffness_(stiffness),
      springDamping_(damping),
      hasSpring_(hasSpring ? 1 : 0) {}

ConnectionFieldSlider* ConnectionFieldSlider::CreateFromDescription(const Matrix3D& transformation,
                                                                    std::uint32_t subtype, float length,
                                                                    bool startCapped, bool endCapped,
                                                                    bool hasSpring, float rest,
                                                                    float stiffness, float damping) {
    if (!IsUsableLength(length)) return nullptr;
    if (hasSpring && (!std::isfinite(rest) || !std::isfinite(stiffness) || !std::isfinite(damping)))
        return nullptr;
    return new ConnectionFieldSlider(transformation, subtype, length, startCapped, endCapped, hasSpring, rest,
                                     stiffness, damping);
}

ConnectionField* ConnectionFieldSlider::Clone(RefPointer<ConnectionField>& out) const {
    auto* copy = new ConnectionFieldSlider(*this);
    out = copy;
    return copy;
}

std::uint32_t ConnectionFieldSlider::TestCore(const Matrix3D& world, const ConnectionFieldSlider& other,
                                              const Matrix3D& otherWorld, bool same) const {
    const Vector3 o1 = Origin(world), o2 = Origin(otherWorld);
    if (length_ == 0.0f) {
        const float u = (o1 - o2).Dot(AxisY(otherWorld));
        return u >= -0.005f && u <= other.length_ + 0.005f ? kConnectionSlotPinFirst : kConnectionNone;
    }
    if (other.length_ == 0.0f) {
        const float u = (o2 - o1).Dot(AxisY(world));
        return u >= -0.005f && u <= length_ + 0.005f ? kConnectionSlotPinSecond : kConnectionNone;
    }
    const bool thisOdd = (subtype_ & 1u) != 0;
    const float t = thisOdd ? (o2 - o1).Dot(AxisY(world)) : (o1 - o2).Dot(AxisY(otherWorld));
    return TestSegments(t, thisOdd ? static_cast<const ConnectionFieldLineHelper&>(*this) : other,
                        thisOdd ? static_cast<const ConnectionFieldLineHelper&>(other) : *this, same,
                        kConnectionSlider);
}

std::uint32_t ConnectionFieldSlider::TestConnection(const Matrix3D& world, const ConnectionField* other,
                                                    const Matrix3D& otherWorld, ConnectionInfo* info) const {
    const ConnectionFieldSlider* slider = AsSlider(other);
    if (slider == nullptr || (subtype_ ^ slider->subtype_) != 1u) return kConnectionNone;
    const Vector3 y1 = AxisY(world), y2 = AxisY(otherWorld), o1 = Origin(world), o2 = Origin(otherWorld);
    bool same = y1.Dot(y2) > 0.0f;
    if (length_ == 0.0f) {
        if (!IsPointOnLine(o2, y2, o1, 0.0025f)) return kConnectionNone;
    } else if (slider->length_ == 0.0f) {
        if (!IsPointOnLine(o1, y1, o2, 0.0025f)) return kConnectionNone;
    } else {
        same = y2.IsEqual(y1, 0.01f);
        if (!same && !y2.IsEqual(-y1, 0.01f)) return kConnectionNone;
        if (!IsPointOnLine(o1, y1, o2, 0.0025f) || !IsPointOnLine(o1, y1, o2 + y2 * 10.0f, 0.0025f)) {
            return kConnectionNone;
        }
    }
    std::uint32_t result = TestCore(world, *slider, otherWorld, same);
    if (result > kConnectionBlocked) {
        if (!(std::fabs(AxisX(world).Dot(AxisX(otherWorld)) - 1.0f) <= 0.01f)) return kConnectionBlocked;
        if (info != nullptr) info->reversed = !same;
    }
    return result;
}

std::uint32_t ConnectionFieldSlider::Place(const Matrix3D& world, const ConnectionFieldSlider& other,
                                           const Matrix3D& otherWorld, bool same, float offset,
                                           Matrix3D& placement) const {
    float t = RoundToMultiple(offset, 0.08f);
    Matrix3D m;
    Matrix3D coreWorld;
    if (length_ == 0.0f) {
        m = TurnXOnto(otherWorld, AxisX(world));
        if (!Pull(t, other.startCapped_ && t < 0.0f, 0.0f)) return kConnectionNone;
        if (!Pull(t, other.endCapped_ && t > other.length_, other.length_)) return kConnectionNone;
        m.SetTranslation(Origin(world) - AxisY(m) * t);
        coreWorld = m;
    } else if (other.length_ == 0.0f) {
        m = TurnXOnto(otherWorld, AxisX(world));
        if (!Pull(t, startCapped_ && t < 0.0f, 0.0f)) return kConnectionNone;
        if (!Pull(t, endCapped_ && t > length_, length_)) return kConnectionNone;
        m.SetTranslation(Origin(world) + AxisY(world) * t);
        coreWorld = otherWorld;
        coreWorld.SetTranslation(Origin(m));
    } else {
        m = world;
        if (!same) {
            Matrix3D half;
            half.SetRotation(AxisX(world), Pi);
            m.SetTranslation(Vector3());
            m = ThenApply(m, half);
        }
        if (!(AxisX(m).Dot(AxisX(otherWorld)) >= kSliderCos45 - 0.00001f)) return kConnectionNone;
        const float l1 = length_, l2 = other.length_;
        if (!Pull(t, startCapped_ && (same ? t < 0.0f : t < l2), same ? 0.0f : l2)) return kConnectionNone;
        if (!Pull(t, endCapped_ && (same ? t + l2 > l1 : t > l1), same ? l1 - l2 : l1))
            return kConnectionNone;
        if (!Pull(t, other.startCapped_ && (same ? t > 0.0f : t < l1), same ? 0.0f : l1))
            return kConnectionNone;
        if (!Pull(t, other.endCapped_ && (same ? t + l2 < l1 : t > l2), same ? l1 - l2 : l2))
            return kConnectionNone;
        m.SetTranslation(Origin(world) + AxisY(world) * t);
        coreWorld = otherWorld;
        coreWorld.SetTranslation(Origin(m));
    }
    if (!IsFinite(m)) return kConnectionNone;
    placement = m;
    return TestCore(world, other, coreWorld, same);
}

std::uint32_t ConnectionFieldSlider::Snap(const Matrix3D& world, const ConnectionField* other,
                                          const Matrix3D& otherWorld, float maximum, float& distance,
                                          Matrix3D& placement) const {
    const ConnectionFieldSlider* slider = AsSlider(other);
    if (slider == nullptr) return kConnectionNone;
    const Vector3 o1 = Origin(world), o2 = Origin(otherWorld), y1 = AxisY(world), y2 = AxisY(otherWorld);
    bool same = true;
    float offset = 0.0f;
    if (length_ == 0.0f || slider->length_ == 0.0f) {
        if (!(AxisX(world).Dot(AxisX(otherWorld)) >= kSliderCos45)) return kConnectionNone;
        const bool thisPin = length_ == 0.0f;
        const Vector3 start = thisPin ? o2 : o1, axis = thisPin ? y2 : y1, pin = thisPin ? o1 : o2;
        const float length = thisPin ? slider->length_ : length_;
        offset = std::fmin(std::fmax((pin - start).Dot(axis), 0.0f), length);
        distance = Vector3::DistanceSquared(pin, start + axis * offset);
    } else {
        const float c = y1.Dot(y2);
        same = c > kSliderCos45;
        if (!same && !(c <= -kSliderCos45)) return kConnectionNone;
        float s = 0.0f, s2 = 0.0f;
        SegmentSegmentDistances(o1, y1, length_, o2, y2, slider->length_, s, s2);
        distance = Vector3::DistanceSquared(o1 + y1 * s, o2 + y2 * s2);
        offset = same ? s - s2 : s + s2;
    }
    if (!(distance < maximum)) return kConnectionNone;
    return Place(world, *slider, otherWorld, same, offset, placement);
}

std::uint32_t ConnectionFieldSlider::SnapAlongRay(const Matrix3D& world, const ConnectionField* other,
                                                  const Matrix3D& otherWorld, const Vector3& origin,
                                                  const Vector3& direction, float maximum, float& distance,
                                                  Matrix3D& placement) const {
    const ConnectionFieldSlider* slider = AsSlider(other);
    if (slider == nullptr) return kConnectionNone;
    const Vector3 o1 = Origin(world), o2 = Origin(otherWorld), y1 = AxisY(world), y2 = AxisY(otherWorld);
    const Plane view(direction, o1);
    Vector3 p1, q0, q1;
    if (!IntersectLinePlaneThrough(origin, o1 + y1 * length_, view, p1) ||
        !IntersectLinePlaneThrough(origin, o2, view, q0) ||
        !IntersectLinePlaneThrough(origin, o2 + y2 * slider->length_, view, q1)) {
        return kConnectionNone;
    }
    bool same = true;
    float offset = 0.0f;
    if (length_ == 0.0f || slider->length_ == 0.0f) {
        if (!(AxisX(world).Dot(AxisX(otherWorld)) >= kSliderCos45)) return kConnectionNone;
        float d = 0.0f;
        if (length_ == 0.0f) {
            offset = NearestOnSegment(q0, q1, o1, d) * slider->length_;
            if (!(d <= kSliderReach)) return kConnectionNone;
            distance = Vector3::DistanceSquared(o1 - y2 * offset, origin);
        } else {
            offset = NearestOnSegment(o1, p1, q0, d) * length_;
            if (!(d <= kSliderReach)) return kConnectionNone;
            distance = Vector3::DistanceSquared(o1 + y1 * offset, origin);
        }
    } else {
        const float c = y1.Dot(y2);
        same = c > kSliderCos45;
        if (!same && !(c <= -kSliderCos45)) return kConnectionNone;
        float f = 0.0f, f2 = 0.0f;
        Vector3 u, v, w;
        SegmentSegmentParametersByEnds(o1, p1, q0, q1, f, f2, u, v, w);
        if (!std::isfinite(f) || !std::isfinite(f2)) return kConnectionNone;
        if (Vector3::DistanceSquared(o1 + u * f, q0 + v * f2) > kSliderReach) return kConnectionNone;
        const float along = f * length_;
        distance = Vector3::DistanceSquared(o1 + y1 * along, origin);
        offset = same ? along - f2 * slider->length_ : along + f2 * slider->length_;
    }
    if (!(distance < maximum)) return kConnectionNone;
    return Place(world, *slider, otherWorld, same, offset, placement);
}

void ConnectionFieldSlider::GetConnectionFrame(bool own, const ConnectionField* other,
                                               const ConnectionInfo& info, Vector3& axis, Vector3& reference,
                                               Vector3& position) const {
    const ConnectionFieldSlider* f = own ? this : AsSlider(other);
    if (f == nullptr) return;
    const Matrix3D& m = f->transformation_;
    const bool flipped = info.reversed && (f->subtype_ & 1u) != 0;
    TransformVector(axis, Vector3(0.0f, flipped ? -1.0f : 1.0f, 0.0f), m);
    TransformVector(reference, Vector3(1.0f, 0.0f, 0.0f), m);
    position = Origin(m);
    if (flipped) position = Origin(m) + AxisY(m) * f->length_;
}

void ConnectionFieldSlider::Connect(ConnectionField* other, const ConnectionInfo& info,
                                    Attributes& attributes) {
    if (AsSlider(other) != nullptr) {
        auto* slider = static_cast<ConnectionFieldSlider*>(other);
        ++connectionCount_;
        ++slider->connectionCount_;
        bool set = false;
        if (!info.reversed) {
            if (hasSpring_) {
                attributes.linearSpringValid = true;
                attributes.linearRest.x = springRest_;
                attributes.linearStiffness.x = springStiffness_;
                attributes.linearDamping.x = springDamping_;
                set = true;
            } else if (slider->hasSpring_) {
                attributes.linearSpringValid = true;
                attributes.linearRest.x = -slider->springRest_;
                attributes.linearStiffness.x = slider->springStiffness_;
                attributes.linearDamping.x = slider->springDamping_;
                set = true;
            }
        }
        const auto caps = [&info](const ConnectionFieldSlider& f, bool& nearCap, bool& farCap) {
            nearCap = f.startCapped_ != 0;
            farCap = f.endCapped_ != 0;
            if ((f.subtype_ & 1u) != 0 && info.reversed) std::swap(nearCap, farCap);
        };
        bool thisNear = false, thisFar = false, otherNear = false, otherFar = false;
        caps(*this, thisNear, thisFar);
        caps(*slider, otherNear, otherFar);
        if (thisNear || otherFar) {
            attributes.linearLimitsValid = true;
            attributes.linearMinimum.x = 0.0f;
            set = true;
        }
        if (thisFar || otherNear) {
            attributes.linearLimitsValid = true;
            attributes.linearMaximum.x = length_ - slider->length_;
            set = true;
        }
        if (attributes.linearMaximum.x < attributes.linearMinimum.x) {
            std::swap(attributes.linearMaximum.x, attributes.linearMinimum.x);
        }
        if (set) {
            GetConnectionFrame(true, other, info, attributes.axis1, attributes.reference1,
                               attributes.position1);
            GetConnectionFrame(false, other, info, attributes.axis2, attributes.reference2,
                               attributes.position2);
        }
    }
    NotifyConnected(other, info, attributes);
}

void ConnectionFieldSlider::Disconnect(ConnectionField* other, const ConnectionInfo& info) {
    if (AsSlider(other) != nullptr) {
        auto* slider = static_cast<ConnectionFieldSlider*>(other);
        if (connectionCount_ > 0) --connectionCount_;
        if (slider->connectionCount_ > 0) --slider->connectionCount_;
    }
    NotifyDisconnected(other, info);
}

}  // namespace Orvo
