#include "BKR/Source/Connectivity/connection_field_gear.h"

#include <cmath>

#include "BKR/Source/Foundation/geometry.h"

namespace Orvo {

namespace {

constexpr float kGearMeshCos = 0.7071068f - 1e-5f;
constexpr float kGearTwoPi = 6.28318548f;

bool IsPlainGear(std::uint32_t t) { return t == 3 || t == 9 || t == 11 || t == 13; }

const ConnectionFieldGear* AsGear(const ConnectionField* field) {
    return FieldOfFamily<ConnectionFieldGear>(field, kFamilyGear);
}

// A world direction in the frame of a world matrix (rows are its axes).
Vector3 ToLocal(const Vector3& v, const Matrix3D& m) {
    return {v.Dot(AxisX(m)), v.Dot(AxisY(m)), v.Dot(AxisZ(m))};
}

}  // namespace

float GearWidth(std::uint32_t gearType) {
    switch (gearType) {
        case 3:
        case 5:
        case 7:
        case 9:
        case 15:
        case 17:
        case 19:
        case 21:
            return 0.37f;
        case 11:
            return 0.65f;
        case 13:
            return 0.17f;
        default:
            return 0.0f;
    }
}

std::uint32_t GearPairCode(std::uint32_t a, std::uint32_t b) {
    if (IsPlainGear(a)) {
        if (IsPlainGear(b)) return 2;
        switch (b) {
            case 5:
                return 5;
            case 7:
                return 3;
            case 17:
                return 11;
            case 29:
                return 7;
            default:
                return 1;
        }
    }
    if (a == 5 && IsPlainGear(b)) return 6;
    if (a == 7 && IsPlainGear(b)) return 4;
    if (a == 15 && b == 15) return 2;
    if (a == 17 && (b == 3 || b == 9)) return 12;
    if (a == 19 && b == 21) return 11;
    if (a == 21 && b == 19) return 12;
    return 1;
}

ConnectionFieldGear::ConnectionFieldGear(const Matrix3D& transformation, std::uint32_t gearType,
                                         std::uint32_t toothCount, float radius)
    : ConnectionField(transformation, kFamilyGear, gearType),
      gearType_(gearType),
      toothCount_(toothCount),
      radius_(radius) {}

ConnectionFieldGear* ConnectionFieldGear::CreateFromDescription(const Matrix3D& transformation,
                                                                std::uint32_t gearType,
                                                                std::uint32_t toothCount, float radius) {
    if (toothCount == 0 || !std::isfinite(radius) || !(radius > 0.0f)) return nullptr;
    return new ConnectionFieldGear(transformation, gearType, toothCount, radius);
}

bool ConnectionFieldGear::IsCompatible(const ConnectionField* other) const {
    return AsGear(other) != nullptr;
}

ConnectionField* ConnectionFieldGear::Clone(RefPointer<ConnectionField>& out) const {
    auto* copy = new ConnectionFieldGear(*this);
    out = copy;
    return copy;
}

void ConnectionFieldGear::GetGearFrame(bool own, const ConnectionField* other, Vector3& axis,
                                       Vector3& reference, Vector3& centre) const {
    const ConnectionField* field = own ? this : other;
    if (field == nullptr) return;
    const Matrix3D& m = field->GetTransformation();
    axis = AxisZ(m);
    reference = AxisX(m);
    centre = Origin(m);
}

void ConnectionFieldGear::GetConnectionFrame(bool, const ConnectionField*, const ConnectionInfo&,
                                             Vector3& axis, Vector3& reference, Vector3&) const {
    axis = Vector3(0.0f, 0.0f, 1.0f);
    reference = Vector3(1.0f, 0.0f, 0.0f);
}

void ConnectionFieldGear::Connect(ConnectionField* other, const ConnectionInfo& info,
                                  Attributes& attributes) {
    if (const ConnectionFieldGear* gear = AsGear(other)) {
        float ratio = static_cast<float>(gear->toothCount_) / static_cast<float>(toothCount_);
        if (info.reversed) ratio = -ratio;
        attributes.gearRatio = ratio;
        attributes.gearPairCode = GearPairCode(gearType_, gear->gearType_);
        attributes.gearValid = true;
        attributes.pairing = true;
        GetGearFrame(true, other, attributes.axis1, attributes.reference1, attributes.position1);
        GetGearFrame(false, other, attributes.axis2, attributes.reference2, attributes.position2);
    }
    NotifyConnected(other, info, attributes);
}

void ConnectionFieldGear::Disconnect(ConnectionField* other, const ConnectionInfo& info) {
    NotifyDisconnected(other, info);
}

std::uint32_t ConnectionFieldGear::TestConnection(const Matrix3D& world, const ConnectionField* other,
                                                  const Matrix3D& otherWorld, ConnectionInfo* info) const {
    const ConnectionFieldGear* gear = AsGear(other);
    if (gear == nullptr) return kConnectionNone;
    const Vector3 a1 = AxisZ(world), a2 = AxisZ(otherWorld);
    const Vector3 o1 = Origin(world), o2 = Origin(otherWorld);
    const float w1 = GearWidth(gearType_), w2 = GearWidth(gear->gearType_);
    const float r1 = radius_, r2 = gear->radius_;
    const Vector3 c1 = o1 + a1 * (w1 * 0.5f), c2 = o2 + a2 * (w2 * 0.5f);
    const float dot = a1.Dot(a2);
    const float c1FromOther = a2.Dot(c1 - c2), c2FromThis = a1.Dot(c2 - c1);
    if (info != nullptr) {
        info->reversed = std::fabs(dot) > 0.5f ? dot < 0.0f : ((c1FromOther > 0.0f) != (c2FromThis > 0.0f));
    }

    if (a2.IsEqual(a1, 0.001f) || a2.IsEqual(-a1, 0.001f)) {
        if (!(std::fabs(c2FromThis) < (w1 + w2) * 0.5f)) return kConnectionNone;
        return std::fabs(Vector3::Distance(c1, c2) - (r1 + r2)) < 0.16f ? kConnectionGear : kConnectionNone;
    }

    // Angled gears: where the first-face planes meet decides the rim points.
    Vector3 linePoint, lineDirection;
    if (!IntersectPlanes(Plane(a1, o1), Plane(a2, o2), linePoint, lineDirection)) return kConnectionNone;
    lineDirection.Normalize();
    struct Rim {
        Vector3 origin, axis, start;
        float width;
    };
    Rim rims[2];
    const Vector3 origins[2] = {o1, o2}, axes[2] = {a1, a2};
    const float radii[2] = {r1, r2}, widths[2] = {w1, w2};
    for (int i = 0; i < 2; ++i) {
        Vector3 nearest;
        ClosestPointOnLine(nearest, linePoint, lineDirection, origins[i]);
        Vector3 rim = nearest - origins[i];
        if (rim.IsZero()) return kConnectionNone;
        rim.Normalize();
        rims[i] = {origins[i], axes[i], origins[i] + rim * radii[i], widths[i]};
    }
    for (int i = 0; i < 4; ++i) {
        const Rim& own = rims[i / 2];
        const Rim& far = rims[1 - i / 2];
        const Vector3 p = (i % 2 == 0) ? own.start : own.start + own.axis * own.width;
        const float along = far.axis.Dot(p - far.origin);
        if (along < 0.0f || along > far.width) continue;
        if (DistanceSquaredToRay(far.start, far.axis, p) < 0.16f) return kConnectionGear;
    }
    return kConnectionNone;
}

bool ConnectionFieldGear::MeshPlacement(const Matrix3D& world, const ConnectionFieldGear& other,
                                        const Matrix3D& otherWorld, const Vector3& radial,
                                        Matrix3D& placement) const {
    const Vector3 a1 = AxisZ(world);
    Vector3 a2 = AxisZ(otherWorld);
    const float dot = a1.Dot(a2);
    bool same = false;
    if (dot >= kGearMeshCos)
        same = true;
    else if (!(dot <= -kGearMeshCos))
        return false;

    // Turn the other gear's axis onto this axis (or its opposite).
    Matrix3D axisTurn;
    if (!a2.IsEqual(a1, 1e-5f) && !a2.IsEqual(-a1, 1e-5f)) {
        const Vector3 target = same ? a2 : -a2;
        Vector3 turnAxis = a1.Cross(target);
        turnAxis.Normalize();
        axisTurn.SetRotation(ToLocal(turnAxis, otherWorld), -SafeAcos(a1.Dot(target)));
    }
    const Matrix3D turned = ThenApply(axisTurn, otherWorld);
    a2 = AxisZ(turned);
    const Vector3 y2 = AxisY(turned);

    const float p1 = kGearTwoPi / static_cast<float>(toothCount_);
    const float p2 = kGearTwoPi / static_cast<float>(other.toothCount_);
    const bool s1 = ToLocal(radial, world).x > 0.0f;
    float a1Angle = SafeAcos(AxisY(world).Dot(radial));
    if (!s1) a1Angle = -a1Angle;
    const float phase1 = std::fmod(a1Angle, p1) + (s1 ? -p1 * 0.5f : p1 * 0.5f);
    const float l2x = ToLocal(-radial, turned).x;
    const bool s2 = same ? l2x > 0.0f : l2x < 0.0f;
    float a2Angle = SafeAcos(y2.Dot(radial));
    if (!s2) a2Angle = -a2Angle;
    const float m2 = std::fmod(a2Angle, p2);
    const float t = (m2 * other.radius_ - phase1 * radius_) / other.radius_;
    Matrix3D phaseTurn;
    phaseTurn.SetRotation(Vector3(0.0f, 0.0f, 1.0f), same ? t : p2 - t);

    const Vector3 c1 = Origin(world) + a1 * (GearWidth(gearType_) * 0.5f);
    const Vector3 meshCentre = c1 + radial * (radius_ + other.radius_);
    placement = ThenApply(phaseTurn, turned);
    placement.SetTranslation(meshCentre - a2 * (GearWidth(other.gearType_) * 0.5f));
    return IsFinite(placement);
}

std::uint32_t ConnectionFieldGear::Snap(const Matrix3D& world, const ConnectionField* other,
                                        const Matrix3D& otherWorld, float maximum, float& distance,
                                        Matrix3D& placement) const {
    const ConnectionFieldGear* gear = AsGear(other);
    if (gear == nullptr) return kConnectionNone;
    const Vector3 a1 = AxisZ(world);
    const Vector3 c1 = Origin(world) + a1 * (GearWidth(gearType_) * 0.5f);
    Vector3 radial = Plane::Project(Plane(a1, c1), Origin(otherWorld)) - c1;
    if (radial.IsZero()) return kConnectionNone;
    radial.Normalize();
    Matrix3D meshed;
    if (!MeshPlacement(world, *gear, otherWorld, radial, meshed)) return kConnectionNone;
    // How far the snap moves the dragged gear: its origin's squared travel.
    const float d = Vector3::DistanceSquared(Origin(otherWorld), Origin(meshed));
    if (!(d < 0.4f)) return kConnectionNone;
    placement = meshed;
    distance = d;
    return maximum > d ? kConnectionGear : kConnectionNone;
}

std::uint32_t ConnectionFieldGear::SnapAlongRay(const Matrix3D& world, const ConnectionField* other,
                                                const Matrix3D& otherWorld, const Vector3& origin,
                                                const Vector3& direction, float maximum, float& distance,
                                                Matrix3D& placement) const {
    const ConnectionFieldGear* gear = AsGear(other);
    if (gear == nullptr) return kConnectionNone;
    const Vector3 a1 = AxisZ(world);
    const Vector3 c1 = Origin(world) + a1 * (GearWidth(gearType_) * 0.5f);
    Vector3 hit;
    if (!IntersectLinePlane(origin, direction, Plane(a1, c1), hit)) return kConnectionNone;
    Vector3 radial = hit - c1;
    if (radial.IsZero()) return kConnectionNone;
    radial.Normalize();
    Matrix3D meshed;
    if (!MeshPlacement(world, *gear, otherWorld, radial, meshed)) return kConnectionNone;
    Vector3 toOther = Origin(otherWorld) - origin;
    toOther.Normalize();
    if (!(DistanceSquaredToRay(origin, toOther, c1 + radial * radius_) < 0.4f)) return kConnectionNone;
    placement = meshed;
    distance = Vector3::DistanceSquared(origin, Origin(meshed));
    return maximum > distance ? kConnectionGear : kConnectionNone;
}

}  // namespace Orvo
