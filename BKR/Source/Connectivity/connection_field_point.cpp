#include "BKR/Source/Connectivity/connection_field_point.h"

#include <cmath>

#include "BKR/Source/Foundation/geometry.h"

namespace Orvo {

namespace {

constexpr float kPointReach = 0.0016f;
constexpr float kClose = 0.01f;

bool IsPointFamily(std::uint32_t family) {
    return family == kFamilyFixed || family == kFamilyBall || family == kFamilyHinge;
}

// The world matrix turned about an axis through the world origin.
Matrix3D Turned(const Matrix3D& m, const Vector3& axis, float angle) {
    Matrix3D turn;
    turn.SetRotation(axis, angle);
    return ThenApply(m, turn);
}

}  // namespace

ConnectionFieldPointHelper::ConnectionFieldPointHelper(const Matrix3D& transformation, std::uint32_t family,
                                                       std::uint32_t subtype)
    : ConnectionField(transformation, family, subtype) {}

bool ConnectionFieldPointHelper::IsCompatible(const ConnectionField* other) const {
    return other != nullptr && other->GetFamily() == family_ && (subtype_ ^ other->GetSubtype()) == 1u;
}

bool ConnectionFieldPointHelper::IsCompatibleAt(std::uint32_t, const ConnectionField* other,
                                                std::uint32_t) const {
    return IsCompatible(other) && !occupied_ &&
           !static_cast<const ConnectionFieldPointHelper*>(other)->occupied_;
}

void ConnectionFieldPointHelper::SetOccupied(ConnectionField* field, bool occupied) {
    if (field != nullptr && IsPointFamily(field->GetFamily())) {
        static_cast<ConnectionFieldPointHelper*>(field)->occupied_ = occupied ? 1 : 0;
    }
}

void ConnectionFieldPointHelper::CollectFreePoints(const Matrix3D& world, const Vector3& query, float maximum,
                                                   FreePointLists& lists) {
    if (occupied_) return;
    const float d = Vector3::DistanceSquared(Origin(world), query);
    if (!(d <= maximum)) return;
    BasicArray<FreePoint>& list = lists.lists[family_];
    for (FreePoint& entry : list) {
        if (entry.kind != subtype_) continue;
        if (d < entry.distance) {
            entry.field = this;
            entry.index = 0;
            entry.placement = world;
            entry.distance = d;
        }
        return;
    }
    FreePoint fresh;
    fresh.field = this;
    fresh.placement = world;
    fresh.kind = subtype_;
    fresh.distance = d;
    list.PushBack(fresh);
}

bool ConnectionFieldPointHelper::PickOrigin(const Matrix3D& world, const Vector3& origin,
                                            const Vector3& direction, float maximum, float& distance,
                                            std::uint32_t& index, Matrix3D& placement) const {
    if (occupied_) return false;
    distance = Vector3::DistanceSquared(origin, Origin(world));
    if (!(distance < maximum)) return false;
    index = 0;
    placement = Matrix3D();
    return DistanceSquaredToRay(origin, direction, Origin(world)) < 0.16f;
}

// ---- Fixed ----

ConnectionFieldFixed::ConnectionFieldFixed(const Matrix3D& transformation, std::uint32_t subtype,
                                           std::uint32_t axes)
    : ConnectionFieldPointHelper(transformation, kFamilyFixed, subtype),
      axes_(axes),
      snapRadius_(subtype == 20 || subtype == 21 ? 16.0f : 0.4f),
      directionTolerance_(subtype == 20 || subtype == 21 ? 0.19509f : 0.70710677f) {}

ConnectionFieldFixed* ConnectionFieldFixed::CreateFromDescription(const Matrix3D& transformation,
                                                                  std::uint32_t subtype, std::uint32_t axes) {
    return new ConnectionFieldFixed(transformation, subtype, axes);
}

ConnectionField* ConnectionFieldFixed::Clone(RefPointer<ConnectionField>& out) const {
    auto* copy = new ConnectionFieldFixed(*this);
    out = copy;
    return copy;
}

void ConnectionFieldFixed::Connect(ConnectionField* other, const ConnectionInfo& info,
                                   Attributes& attributes) {
    occupied_ = 1;
    SetOccupied(other, true);
    NotifyConnected(other, info, attributes);
}

void ConnectionFieldFixed::Disconnect(ConnectionField* other, const ConnectionInfo& info) {
    occupied_ = 0;
    SetOccupied(other, false);
    NotifyDisconnected(other, info);
}

bool ConnectionFieldFixed::PickPoint(const Matrix3D& world, const Vector3& origin, const Vector3& direction,
                                     float maximum, float& distance, std::uint32_t& index,
                                     Matrix3D& placement) const {
    return PickOrigin(world, origin, direction, maximum, distance, index, placement);
}

void ConnectionFieldFixed::GetConnectionFrame(bool, const ConnectionField*, const ConnectionInfo&, Vector3&,
                                              Vector3&, Vector3&) const {}

std::uint32_t ConnectionFieldFixed::TestConnection(const Matrix3D& world, const ConnectionField* other,
                                                   const Matrix3D& otherWorld, ConnectionInfo*) const {
    if (other == nullptr || other->GetFamily() != family_) return kConnectionNone;
    if (!(Vector3::DistanceSquared(Origin(world), Origin(otherWorld)) < kPointReach)) return kConnectionNone;
    if (!AxisY(world).IsEqual(AxisY(otherWorld), kClose)) return kConnectionNone;
    if (axes_ != 1 && !AxisX(world).IsEqual(AxisX(otherWorld), kClose)) return kConnectionNone;
    return (subtype_ ^ other->GetSubtype()) == 1u ? kConnectionRigid : kConnectionBlocked;
}

std::uint32_t ConnectionFieldFixed::Core(const Matrix3D& world, const ConnectionField* other,
                                         const Matrix3D& otherWorld, const Vector3& point, float maximum,
                                         float& distance, Matrix3D& placement) const {
    if (occupied_ || static_cast<const ConnectionFieldPointHelper*>(other)->IsOccupied())
        return kConnectionNone;
    const float c = AxisY(world).Dot(AxisY(otherWorld));
    if (!(c >= directionTolerance_)) return kConnectionNone;
    Matrix3D out;
    if (axes_ != 1) {
        if (!(AxisX(world).Dot(AxisX(otherWorld)) >= directionTolerance_)) return kConnectionNone;
        out = world;
    } else {
        out = otherWorld;
        if (c < 0.99999f) {
            Vector3 axis = AxisY(otherWorld).Cross(AxisY(world));
            axis.Normalize();
            out = Turned(otherWorld, axis, SafeAcos(c));
        }
        out.SetTranslation(Origin(world));
    }
    if (!IsFinite(out)) return kConnectionNone;
    placement = out;
    distance = Vector3::DistanceSquared(point, Origin(out));
    return distance < maximum ? kConnectionRigid : kConnectionNone;
}

std::uint32_t ConnectionFieldFixed::Snap(const Matrix3D& world, const ConnectionField* other,
                                         const Matrix3D& otherWorld, float maximum, float& distance,
                                         Matrix3D& placement) const {
    if (other == nullptr || other->GetFamily() != family_) return kConnectionNone;
    const float d = Vector3::DistanceSquared(Origin(otherWorld), Origin(world));
    if (!(d < maximum) || !(d < snapRadius_)) return kConnectionNone;
    return Core(world, other, otherWorld, Origin(otherWorld), maximum, distance, placement);
}

std::uint32_t ConnectionFieldFixed::SnapAlongRay(const Matrix3D& world, const ConnectionField* other,
                                                 const Matrix3D& otherWorld, const Vector3& origin,
                                                 const Vector3&, float maximum, float& distance,
                                                 Matrix3D& placement) const {
    if (other == nullptr || other->GetFamily() != family_) return kConnectionNone;
    Vector3 line = Origin(otherWorld) - origin;
    line.Normalize();
    if (!(DistanceSquaredToRay(origin, line, Origin(world)) < snapRadius_)) return kConnectionNone;
    return Core(world, other, otherWorld, origin, maximum, distance, placement);
}

// ---- Ball ----

ConnectionFieldBall::ConnectionFieldBall(const Matrix3D& transformation, std::uint32_t subtype)
    : ConnectionFieldPointHelper(transformation, kFamilyBall, subtype) {}

ConnectionFieldBall* ConnectionFieldBall::CreateFromDescription(const Matrix3D& transformation,
                                                                std::uint32_t subtype) {
    return new ConnectionFieldBall(transformation, subtype);
}

bool ConnectionFieldBall::SetFlexLimits(float minimum, float maximum, float third, float firstStiffness,
                                        float secondStiffness) {
    for (float v : {minimum, maximum, third, firstStiffness, secondStiffness}) {
        if (!std::isfinite(v)) return false;
    }
    minimum_ = minimum;
    maximum_ = maximum;
    third_ = third;
    firstStiffness_ = firstStiffness;
    secondStiffness_ = secondStiffness;
    hasLimits_ = 1;
    return true;
}

ConnectionField* ConnectionFieldBall::Clone(RefPointer<ConnectionField>& out) const {
    auto* copy = new ConnectionFieldBall(*this);
    out = copy;
    return copy;
}

bool ConnectionFieldBall::PickPoint(const Matrix3D& world, const Vector3& origin, const Vector3& direction,
                                    float maximum, float& distance, std::uint32_t& index,
                                    Matrix3D& placement) const {
    return PickOrigin(world, origin, direction, maximum, distance, index, placement);
}

void ConnectionFieldBall::GetConnectionFrame(bool own, const ConnectionField* other, const ConnectionInfo&,
                                             Vector3& axis, Vector3& reference, Vector3& position) const {
    const ConnectionField* f = own ? this : other;
    if (f == nullptr) return;
    const Matrix3D& m = f->GetTransformation();
    axis = AxisY(m);
    reference = AxisZ(m);
    position = Origin(m);
}

void ConnectionFieldBall::Connect(ConnectionField* other, const ConnectionInfo& info,
                                  Attributes& attributes) {
    occupied_ = 1;
    SetOccupied(other, true);
    if (GetPairNumber() >= 499500 && other != nullptr && other->GetFamily() == kFamilyBall) {
        const auto* ball = static_cast<const ConnectionFieldBall*>(other);
        const bool own = hasLimits_ != 0;
        const ConnectionFieldBall& l = own ? *this : *ball;
        attributes.pairing = true;
        attributes.angularSpringValid = true;
        attributes.angularLimitsValid = true;
        GetConnectionFrame(own, other, info, attributes.axis1, attributes.reference1, attributes.position1);
        GetConnectionFrame(!own, other, info, attributes.axis2, attributes.reference2, attributes.position2);
        attributes.angularStiffness = Vector3(l.firstStiffness_, l.secondStiffness_, l.secondStiffness_);
        attributes.angularDamping = attributes.angularStiffness * 0.1f;
        attributes.angularMinimum.x = own ? l.minimum_ : -l.maximum_;
        attributes.angularMaximum.x = own ? l.maximum_ : -l.minimum_;
        attributes.angularLimit = l.third_;
    }
    NotifyConnected(other, info, attributes);
}

void ConnectionFieldBall::Disconnect(ConnectionField* other, const ConnectionInfo& info) {
    occupied_ = 0;
    SetOccupied(other, false);
    NotifyDisconnected(other, info);
}

std::uint32_t ConnectionFieldBall::TestConnection(const Matrix3D& world, const ConnectionField* other,
                                                  const Matrix3D& otherWorld, ConnectionInfo*) const {
    if (!IsCompatible(other)) return kConnectionNone;
    return Vector3::DistanceSquared(Origin(world), Origin(otherWorld)) < kPointReach ? kConnectionBall
                                                                                     : kConnectionNone;
}

std::uint32_t ConnectionFieldBall::Snap(const Matrix3D& world, const ConnectionField* other,
                                        const Matrix3D& otherWorld, float maximum, float& distance,
                                        Matrix3D& placement) const {
    if (other == nullptr || other->GetFamily() != family_) return kConnectionNone;
    if (occupied_ || static_cast<const ConnectionFieldPointHelper*>(other)->IsOccupied())
        return kConnectionNone;
    const float d = Vector3::DistanceSquared(Origin(otherWorld), Origin(world));
    if (!(d < maximum) || !(d < 0.4f)) return kConnectionNone;
    placement = otherWorld;
    placement.SetTranslation(Origin(world));
    distance = d;
    return kConnectionBall;
}

std::uint32_t ConnectionFieldBall::SnapAlongRay(const Matrix3D& world, const ConnectionField* other,
                                                const Matrix3D& otherWorld, const Vector3& origin,
                                                const Vector3&, float maximum, float& distance,
                                                Matrix3D& placement) const {
    if (other == nullptr || other->GetFamily() != family_) return kConnectionNone;
    if (occupied_ || static_cast<const ConnectionFieldPointHelper*>(other)->IsOccupied())
        return kConnectionNone;
    Vector3 line = Origin(otherWorld) - origin;
    line.Normalize();
    if (!(DistanceSquaredToRay(origin, line, Origin(world)) < 0.4f)) return kConnectionNone;
    placement = otherWorld;
    placement.SetTranslation(Origin(world));
    distance = Vector3::DistanceSquared(origin, Origin(placement));
    return distance < maximum ? kConnectionBall : kConnectionNone;
}

// ---- Hinge ----

namespace {

// The turn from the even field's X axis to the odd field's, negative when
// their cross product points along the even field's Y axis.
float HingeAngle(const Matrix3D& even, const Matrix3D& odd) {
    const Vector3 xe = AxisX(even), xd = AxisX(odd);
    float a = SafeAcos(xe.Dot(xd));
    Vector3 cross = xe.Cross(xd);
    if (!cross.IsZero()) {
        cross.Normalize();
        if (cross.IsEqual(AxisY(even), kClose)) a = -a;
    }
    return a;
}

}  // namespace

ConnectionFieldHinge::ConnectionFieldHinge(const Matrix3D& transformation, std::uint32_t subtype,
                                           bool oriented, bool hasLimits, float limMin, float limMax,
                                           float flipLimMin, float flipLimMax)
    : ConnectionFieldPointHelper(transformation, kFamilyHinge, subtype),
      oriented_(oriented ? 1 : 0),
      hasLimits_(hasLimits ? 1 : 0),
      limMin_(limMin),
      limMax_(limMax),
      flipLimMin_(flipLimMin),
      flipLimMax_(flipLimMax) {}

ConnectionFieldHinge* ConnectionFieldHinge::CreateFromDescription(const Matrix3D& transformation,
                                                                  std::uint32_t subtype, bool oriented,
                                                                  bool hasLimits, float limMin, float limMax,
                                                                  float flipLimMin, float flipLimMax) {
    if (hasLimits) {
        for (float v : {limMin, limMax, flipLimMin, flipLimMax}) {
            if (!std::isfinite(v)) return nullptr;
        }
    }
    return new ConnectionFieldHinge(transformation, subtype, oriented, hasLimits, limMin, limMax, flipLimMin,
                                    flipLimMax);
}

ConnectionField* ConnectionFieldHinge::Clone(RefPointer<ConnectionField>& out) const {
    auto* copy = new ConnectionFieldHinge(*this);
    out = copy;
    return copy;
}

std::uint32_t ConnectionFieldHinge::CheckConnectionPoints(bool, std::uint32_t, const CheckEntry*) const {
    return 0;
}

void ConnectionFieldHinge::GetConnectionFrame(bool own, const ConnectionField* other, const ConnectionInfo&,
                                              Vector3& axis, Vector3& reference, Vector3& position) const {
    const ConnectionField* f = own ? this : other;
    if (f == nullptr) return;
    const bool flipped =
        f->GetFamily() == kFamilyHinge && static_cast<const ConnectionFieldHinge*>(f)->flipped_;
    const Matrix3D& m = f->GetTransformation();
    TransformVector(axis, Vector3(0.0f, flipped ? 1.0f : -1.0f, 0.0f), m);
    TransformVector(reference, Vector3(-1.0f, 0.0f, 0.0f), m);
    position = Origin(m);
}

void ConnectionFieldHinge::Connect(ConnectionField* other, const ConnectionInfo& info,
                                   Attributes& attributes) {
    occupied_ = 1;
    SetOccupied(other, true);
    if (other != nullptr && other->GetFamily() == kFamilyHinge) {
        auto* hinge = static_cast<ConnectionFieldHinge*>(other);
        const bool f = info.reversed;
        if ((subtype_ & 1u) != 0) {
            flipped_ = f ? 1 : 0;
            attributes.angularLimitsValid = hinge->hasLimits_ != 0;
            attributes.angularMinimum.x = f ? -hinge->flipLimMax_ : -hinge->limMax_;
            attributes.angularMaximum.x = f ? -hinge->flipLimMin_ : -hinge->limMin_;
        } else {
            hinge->flipped_ = f ? 1 : 0;
            attributes.angularLimitsValid = hasLimits_ != 0;
            attributes.angularMinimum.x = f ? flipLimMin_ : limMin_;
            attributes.angularMaximum.x = f ? flipLimMax_ : limMax_;
        }
        GetConnectionFrame(true, other, info, attributes.axis1, attributes.reference1, attributes.position1);
        GetConnectionFrame(false, other, info, attributes.axis2, attributes.reference2, attributes.position2);
    }
    NotifyConnected(other, info, attributes);
}

void ConnectionFieldHinge::Disconnect(ConnectionField* other, const ConnectionInfo& info) {
    occupied_ = 0;
    flipped_ = 0;
    SetOccupied(other, false);
    if (other != nullptr && other->GetFamily() == kFamilyHinge)
        static_cast<ConnectionFieldHinge*>(other)->flipped_ = 0;
    NotifyDisconnected(other, info);
}

std::uint32_t ConnectionFieldHinge::TestConnection(const Matrix3D& world, const ConnectionField* other,
                                                   const Matrix3D& otherWorld, ConnectionInfo* info) const {
    if (other == nullptr || other->GetFamily() != family_) return kConnectionNone;
    if (!(Vector3::DistanceSquared(Origin(world), Origin(otherWorld)) < kPointReach)) return kConnectionNone;
    const auto& hinge = static_cast<const ConnectionFieldHinge&>(*other);
    const bool same = AxisY(world).IsEqual(AxisY(otherWorld), kClose);
    if (!same && (oriented_ || !AxisY(world).IsEqual(-AxisY(otherWorld), kClose))) return kConnectionNone;
    if ((subtype_ ^ hinge.subtype_) != 1u) return kConnectionBlocked;
    if ((hasLimits_ || hinge.hasLimits_) && !AxisX(world).IsEqual(AxisX(otherWorld), 1e-5f)) {
        const bool thisEven = (subtype_ & 1u) == 0;
        const ConnectionFieldHinge& e = thisEven ? *this : hinge;
        const float a = thisEven ? HingeAngle(world, otherWorld) : HingeAngle(otherWorld, world);
        const float low = same ? e.limMin_ : e.flipLimMin_, high = same ? e.limMax_ : e.flipLimMax_;
        if (!(a >= low - 0.001f && a <= high + 0.001f)) return kConnectionBlocked;
    }
    if (info != nullptr) info->reversed = !same;
    return kConnectionHinge;
}

std::uint32_t ConnectionFieldHinge::Core(const Matrix3D& world, const ConnectionFieldHinge& other,
                                         const Matrix3D& otherWorld, const Vector3& point, float maximum,
                                         float& distance, Matrix3D& placement) const {
    if (occupied_ || other.occupied_) return kConnectionNone;
    const Vector3 y1 = AxisY(world), y2 = AxisY(otherWorld);
    const float c = y1.Dot(y2);
    if (c < 0.70710677f - 0.00001f && (oriented_ || !(c <= 0.00001f - 0.70710677f))) return kConnectionNone;
    Matrix3D out = otherWorld;
    if (std::fabs(c) < 0.99999f) {
        const Vector3 target = c > 0.0f ? y1 : -y1;
        Vector3 axis = y2.Cross(target);
        axis.Normalize();
        out = Turned(otherWorld, axis, SafeAcos(y2.Dot(target)));
    }
    if (hasLimits_ || other.hasLimits_) {
        const bool thisEven = (subtype_ & 1u) == 0;
        const ConnectionFieldHinge& e = thisEven ? *this : other;
        const bool same = AxisY(world).IsEqual(AxisY(out), kClose);
        const float low = same ? e.limMin_ : e.flipLimMin_, high = same ? e.limMax_ : e.flipLimMax_;
        const auto angle = [&](const Matrix3D& m) {
            return thisEven ? HingeAngle(world, m) : HingeAngle(m, world);
        };
        const float a = angle(out);
        if (a < low || a > high) {
            const float bound = a < low ? low : high;
            // Turn about the other's own Y axis, whichever way reaches the bound.
            Matrix3D tried = Turned(out, AxisY(out), bound - a);
            if (std::fabs(angle(tried) - bound) > 0.001f) tried = Turned(out, AxisY(out), a - bound);
            out = tried;
        }
    }
    out.SetTranslation(Origin(world));
    if (!IsFinite(out)) return kConnectionNone;
    placement = out;
    distance = Vector3::DistanceSquared(point, Origin(out));
    return distance < maximum ? kConnectionHinge : kConnectionNone;
}

std::uint32_t ConnectionFieldHinge::Snap(const Matrix3D& world, const ConnectionField* other,
                                         const Matrix3D& otherWorld, float maximum, float& distance,
                                         Matrix3D& placement) const {
    if (other == nullptr || other->GetFamily() != family_) return kConnectionNone;
    const float d = Vector3::DistanceSquared(Origin(otherWorld), Origin(world));
    if (!(d < maximum) || !(d < 0.4f)) return kConnectionNone;
    return Core(world, static_cast<const ConnectionFieldHinge&>(*other), otherWorld, Origin(otherWorld),
                maximum, distance, placement);
}

std::uint32_t ConnectionFieldHinge::SnapAlongRay(const Matrix3D& world, const ConnectionField* other,
                                                 const Matrix3D& otherWorld, const Vector3& origin,
                                                 const Vector3&, float maximum, float& distance,
                                                 Matrix3D& placement) const {
    if (other == nullptr || other->GetFamily() != family_) return kConnectionNone;
    Vector3 line = Origin(otherWorld) - origin;
    line.Normalize();
    if (!(DistanceSquaredToRay(origin, line, Origin(world)) < 0.4f)) return kConnectionNone;
    return Core(world, static_cast<const ConnectionFieldHinge&>(*other), otherWorld, origin, maximum,
                distance, placement);
}

}  // namespace Orvo
