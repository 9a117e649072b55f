#include "BKR/Source/Connectivity/connection_field_planar.h"

#include <cmath>

#include "BKR/Source/Connectivity/planar_kinds.h"
#include "BKR/Source/Connectivity/planar_math.h"

namespace Orvo {

ConnectionFieldPlanar::ConnectionFieldPlanar(const Matrix3D& transformation, std::uint32_t subtype)
    : ConnectionField(transformation, kFamilyPlanar, subtype) {}

ConnectionFieldPlanar::ConnectionFieldPlanar(const ConnectionFieldPlanar& other)
    : Object(other),
      ConnectionField(other),
      width_(other.width_),
      height_(other.height_),
      points_(other.points_),
      farX_(other.farX_),
      farZ_(other.farZ_),
      far_(other.far_),
      centre_(other.centre_),
      hasSpecialKinds_(other.hasSpecialKinds_) {
    for (ConnectionPoint& point : points_) point.field = this;
}

ConnectionFieldPlanar* ConnectionFieldPlanar::CreateFromDescription(const Matrix3D& transformation,
                                                                    std::uint32_t subtype,
                                                                    std::uint32_t width,
                                                                    std::uint32_t height) {
    ConnectionFieldPlanar* field = nullptr;
    switch (subtype) {
        case 3:
            field = new KnobArrayConnectionField(transformation);
            break;
        case 5:
            field = new GearixKnobArrayConnectionField(transformation);
            break;
        case 10:
            field = new TubeRibArrayConnectionField(transformation);
            break;
        case 12:
            field = new TubeArrayConnectionField(transformation);
            break;
        case 14:
            field = new SecondaryPinArrayConnectionField(transformation);
            break;
        case 16:
            field = new SecondaryPinConnectionField(transformation);
            break;
        case 18:
            field = new TubeConnectionField(transformation);
            break;
        case 20:
            field = new NoTubeArrayConnectionField(transformation);
            break;
        case 22:
            field = new CustomPlanarConnectionField(transformation, false);
            break;
        case 23:
            field = new CustomPlanarConnectionField(transformation, true);
            break;
        default:
            return nullptr;
    }
    // A fresh field has count 0 and no owner yet, so a refused one is simply deleted.
    if (!field->SetSize(width, height)) {
        delete field;
        return nullptr;
    }
    return field;
}

bool ConnectionFieldPlanar::SetSize(std::uint32_t width, std::uint32_t height) {
    // Each side alone is bounded first, so the product cannot wrap.
    if (width >= kMaxPlanarPoints || height >= kMaxPlanarPoints) return false;
    const std::uint64_t points =
        (static_cast<std::uint64_t>(width) + 1) * (static_cast<std::uint64_t>(height) + 1);
    if (points > kMaxPlanarPoints) return false;
    width_ = width;
    height_ = height;
    const float w = static_cast<float>(width) * kPlanarPitch;
    const float h = static_cast<float>(height) * kPlanarPitch;
    farX_ = Vector3(w, 0.0f, 0.0f);
    farZ_ = Vector3(0.0f, 0.0f, h);
    far_ = Vector3(w, 0.0f, h);
    centre_ = Vector3(static_cast<float>(width) * 0.2f, 0.0f, static_cast<float>(height) * 0.2f);
    return true;
}

std::uint32_t ConnectionFieldPlanar::GetVisibility(bool, std::uint32_t count,
                                                   const VisibilityPoint* points) const {
    // The tests on connected points belong to the scene's connection records;
    // here only points that nothing is attached to are judged.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (points[i].index < points_.Size() && points_[points[i].index].partner == nullptr) return 2;
    }
    return 0;
}

bool ConnectionFieldPlanar::SetCell(std::uint32_t x, std::uint32_t y, std::uint32_t kind, std::uint32_t value,
                                    std::uint32_t flags, std::uint32_t detail) {
    if (kind >= kPlanarKindCount || x > width_ || y > height_) return false;
    const std::uint64_t index = (std::uint64_t{width_} + 1) * y + x;
    if (index >= points_.Size()) return false;
    return points_[static_cast<std::size_t>(index)].SetFromDescription(kind, value, flags, detail);
}

void ConnectionFieldPlanar::ResetPoints(const ConnectionPoint& fill) {
    const std::size_t count =
        (static_cast<std::size_t>(width_) + 1) * (static_cast<std::size_t>(height_) + 1);
    points_.Clear();
    points_.Resize(count, fill);
    for (ConnectionPoint& point : points_) point.field = this;
}

bool ConnectionFieldPlanar::IsCompatible(const ConnectionField* other) const {
    return other != nullptr && other->GetFamily() == kFamilyPlanar &&
           ((subtype_ ^ other->GetSubtype()) & 1u) != 0;
}

bool ConnectionFieldPlanar::IsCompatibleAt(std::uint32_t index, const ConnectionField* other,
                                           std::uint32_t otherIndex) const {
    if (other == nullptr || other->GetFamily() != kFamilyPlanar) return false;
    const auto* planar = static_cast<const ConnectionFieldPlanar*>(other);
    if (index >= points_.Size() || otherIndex >= planar->points_.Size()) return false;
    return MatchPoints(points_[index], planar->points_[otherIndex]) >= kPlanarRigidContact;
}

namespace {

// The layer sum and the demand a connected pair uses.
bool PairDemand(const ConnectionPoint& a, const ConnectionPoint& b, std::uint32_t& k, std::uint8_t& demand) {
    k = static_cast<std::uint32_t>(a.layer) + b.layer;
    if (k > 2) return false;
    demand = a.capacities[k][1] < b.capacities[k][1] ? a.capacities[k][1] : b.capacities[k][1];
    return true;
}

void Consume(ConnectionPoint& p, std::uint32_t k, std::uint8_t demand) {
    p.capacities[k][0] =
        p.capacities[k][0] > demand ? static_cast<std::uint8_t>(p.capacities[k][0] - demand) : 0;
}

void Restore(ConnectionPoint& p, std::uint32_t k, std::uint8_t demand) {
    const std::uint32_t grown = static_cast<std::uint32_t>(p.capacities[k][0]) + demand;
    p.capacities[k][0] = grown < p.capacities[k][1] ? static_cast<std::uint8_t>(grown) : p.capacities[k][1];
}

}  // namespace

void ConnectionFieldPlanar::Connect(ConnectionField* other, const ConnectionInfo& info,
                                    Attributes& attributes) {
    if (other != nullptr && other->GetFamily() == kFamilyPlanar) {
        auto* planar = static_cast<ConnectionFieldPlanar*>(other);
        for (const ConnectionIndex& pair : info) {
            if (pair.first >= points_.Size() || pair.second >= planar->points_.Size()) continue;
            ConnectionPoint& a = points_[pair.first];
            ConnectionPoint& b = planar->points_[pair.second];
            std::uint32_t k = 0;
            std::uint8_t demand = 0;
            if (!PairDemand(a, b, k, demand)) continue;
            if (k == 0) {
                if (PlanarKindLinks(a.kind) && PlanarKindLinks(b.kind)) {
                    a.partner = &b;
                    b.partner = &a;
                }
                if ((a.flags & kPointKnobCentre) != 0) {
                    if ((b.flags & kPointNoKnobEngage) == 0) a.state |= kPointKnobEngaged;
                } else if ((b.flags & kPointKnobCentre) != 0) {
                    if ((a.flags & kPointNoKnobEngage) == 0) b.state |= kPointKnobEngaged;
                }
            } else {
                const std::uint32_t engages = kPointSecondaryLayer | kPointEngagesSecondary;
                if ((b.flags & engages) == engages)
                    a.state |= kPointSecondaryEngaged;
                else if ((a.flags & engages) == engages)
                    b.state |= kPointSecondaryEngaged;
            }
            Consume(a, k, demand);
            Consume(b, k, demand);
        }
    }
    NotifyConnected(other, info, attributes);
}

void ConnectionFieldPlanar::Disconnect(ConnectionField* other, const ConnectionInfo& info) {
    if (other != nullptr && other->GetFamily() == kFamilyPlanar) {
        auto* planar = static_cast<ConnectionFieldPlanar*>(other);
        for (const ConnectionIndex& pair : info) {
            if (pair.first >= points_.Size() || pair.second >= planar->points_.Size()) continue;
            ConnectionPoint& a = points_[pair.first];
            ConnectionPoint& b = planar->points_[pair.second];
            std::uint32_t k = 0;
            std::uint8_t demand = 0;
            if (!PairDemand(a, b, k, demand)) continue;
            if (k == 0) {
                a.partner = nullptr;
                b.partner = nullptr;
                a.state &= static_cast<std::uint8_t>(~kPointKnobEngaged);
                b.state &= static_cast<std::uint8_t>(~kPointKnobEngaged);
            } else {
                a.state &= static_cast<std::uint8_t>(~kPointSecondaryEngaged);
                b.state &= static_cast<std::uint8_t>(~kPointSecondaryEngaged);
            }
            Restore(a, k, demand);
            Restore(b, k, demand);
        }
    }
    NotifyDisconnected(other, info);
}

std::uint32_t ConnectionFieldPlanar::TestGrid(const ConnectionFieldPlanar& other, std::uint32_t quarter,
                                              std::int64_t ix, std::int64_t iz, ConnectionInfo* info) const {
    const std::int64_t w2 = other.width_, h2 = other.height_;
    std::int64_t x0 = 0, x1 = 0, z0 = 0, z1 = 0;
    switch (quarter & 3u) {
        case 0:
            x0 = ix;
            x1 = ix + w2;
            z0 = iz;
            z1 = iz + h2;
            break;
        case 1:
            x0 = ix - h2;
            x1 = ix;
            z0 = iz;
            z1 = iz + w2;
            break;
        case 2:
            x0 = ix - w2;
            x1 = ix;
            z0 = iz - h2;
            z1 = iz;
            break;
        default:
            x0 = ix;
            x1 = ix + h2;
            z0 = iz - w2;
            z1 = iz;
            break;
    }
    if (x0 < 0) x0 = 0;
    if (z0 < 0) z0 = 0;
    if (x1 > static_cast<std::int64_t>(width_)) x1 = width_;
    if (z1 > static_cast<std::int64_t>(height_)) z1 = height_;
    if (x1 <= x0 || z1 <= z0) return kConnectionNone;

    // Where the clipped rectangle's first point falls in the other grid, and
    // how one step along this grid's columns and rows moves there.
    std::int64_t stepCol = 0, stepRow = 0;  // in second-grid (column, row) index units
    const std::int64_t stride1 = static_cast<std::int64_t>(width_) + 1;
    const std::int64_t stride2 = w2 + 1;
    switch (quarter & 3u) {
        case 0:
            stepCol = 1;
            stepRow = stride2;
            break;
        case 1:
            stepCol = -stride2;
            stepRow = 1;
            break;
        case 2:
            stepCol = -1;
            stepRow = -stride2;
            break;
        default:
            stepCol = stride2;
            stepRow = -1;
            break;
    }
    std::int64_t c0 = 0, r0 = 0;
    {
        const std::int64_t u = x0 - ix, v = z0 - iz;
        switch (quarter & 3u) {
            case 0:
                c0 = u;
                r0 = v;
                break;
            case 1:
                c0 = v;
                r0 = -u;
                break;
            case 2:
                c0 = -u;
                r0 = -v;
                break;
            default:
                c0 = -v;
                r0 = u;
                break;
        }
    }
    const ConnectionPoint* firstPoints = points_.Data();
    const ConnectionPoint* secondPoints = other.points_.Data();
    std::uint32_t result = kConnectionNone;
    std::int64_t rowStart = r0 * stride2 + c0;
    for (std::int64_t z = z0; z <= z1; ++z, rowStart += stepRow) {
        std::int64_t second = rowStart;
        for (std::int64_t x = x0; x <= x1; ++x, second += stepCol) {
            const std::int64_t first = z * stride1 + x;
            const std::uint8_t m = MatchPoints(firstPoints[first], secondPoints[second]);
            if (m < kPlanarRigidContact) {
                if (m == kPlanarConflict) return kConnectionBlocked;
                continue;
            }
            if (m == kPlanarRigidContact)
                result = kConnectionRigid;
            else
                result = result == kConnectionNone ? kConnectionHinge : kConnectionRigid;
            if (info != nullptr)
                info->PushBack({static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(second)});
        }
    }
    return result;
}

std::uint32_t ConnectionFieldPlanar::TestConnection(const Matrix3D& world, const ConnectionField* other,
                                                    const Matrix3D& otherWorld, ConnectionInfo* info) const {
    if (other == nullptr || other->GetFamily() != kFamilyPlanar) return kConnectionNone;
    const auto& second = static_cast<const ConnectionFieldPlanar&>(*other);
    PlanarAlignment align;
    if (!AlignPlanes(world, otherWorld, align)) return kConnectionNone;

    // Bounding spheres.
    const Vector3 x1 = AxisX(world), z1 = AxisZ(world), x2 = AxisX(otherWorld), z2 = AxisZ(otherWorld);
    const Vector3 half1 = (x1 * (kPlanarPitch * static_cast<float>(width_)) +
                           z1 * (kPlanarPitch * static_cast<float>(height_))) *
                          0.5f;
    const Vector3 half2 = (x2 * (kPlanarPitch * static_cast<float>(second.width_)) +
                           z2 * (kPlanarPitch * static_cast<float>(second.height_))) *
                          0.5f;
    const float radii = half1.Length() + half2.Length();
    const Vector3 c1 = Origin(world) + half1, c2 = Origin(otherWorld) + half2;
    if (!(Vector3::DistanceSquared(c1, c2) <= radii * radii)) return kConnectionNone;

    if (align.quarter <= 3) {
        if (!IsOnGrid(align.dx) || !IsOnGrid(align.dz)) return kConnectionNone;
        return TestGrid(second, align.quarter, RoundToGrid(align.dx / kPlanarPitch),
                        RoundToGrid(align.dz / kPlanarPitch), info);
    }

    // Turned by another angle: only the other field's points that fall near a
    // node of this grid take part.
    const float cosA = std::cos(align.angle) * kPlanarPitch, sinA = std::sin(align.angle) * kPlanarPitch;
    std::uint32_t result = kConnectionNone;
    const std::uint32_t w2 = second.width_, h2 = second.height_;
    for (std::uint32_t r = 0; r <= h2; ++r) {
        for (std::uint32_t c = 0; c <= w2; ++c) {
            const float px = align.dx + static_cast<float>(c) * cosA - static_cast<float>(r) * sinA;
            const float pz = align.dz + static_cast<float>(c) * sinA + static_cast<float>(r) * cosA;
            if (!IsNearNode(px) || !IsNearNode(pz)) continue;
            const std::int64_t nx = RoundToGrid(px / kPlanarPitch), nz = RoundToGrid(pz / kPlanarPitch);
            if (nx < 0 || nz < 0 || nx > static_cast<std::int64_t>(width_) ||
                nz > static_cast<std::int64_t>(height_)) {
                continue;
            }
            const std::uint32_t first =
                static_cast<std::uint32_t>(nz * (static_cast<std::int64_t>(width_) + 1) + nx);
            const std::uint32_t index2 = r * (w2 + 1) + c;
            const std::uint8_t m = MatchPoints(points_[first], second.points_[index2]);
            if (m == kPlanarConflict) return kConnectionBlocked;
            if (m == kPlanarRigidContact) {
                result = kConnectionRigid;
            } else if (m == kPlanarWeakContact) {
                result = result == kConnectionNone ? kConnectionHinge : kConnectionRigid;
            } else {
                continue;
            }
            if (info != nullptr) info->PushBack({first, index2});
        }
    }
    return result;
}

void ConnectionFieldPlanar::GetConnectionFrame(bool own, const ConnectionField* other,
                                               const ConnectionInfo& info, Vector3& axis, Vector3& reference,
                                               Vector3& position) const {
    const ConnectionFieldPlanar* field = this;
    if (!own) {
        if (other == nullptr || other->GetFamily() != kFamilyPlanar) return;
        field = static_cast<const ConnectionFieldPlanar*>(other);
    }
    const Matrix3D& m = field->transformation_;
    TransformVector(axis, Vector3(0.0f, 1.0f, 0.0f), m);
    TransformVector(reference, Vector3(0.0f, 0.0f, 1.0f), m);
    if (info.IsEmpty()) return;
    const std::uint32_t index = own ? info[0].first : info[0].second;
    if (index >= field->points_.Size()) return;
    const std::uint32_t stride = field->width_ + 1;
    const Vector3 local(kPlanarPitch * static_cast<float>(index % stride), 0.0f,
                        kPlanarPitch * static_cast<float>(index / stride));
    TransformPoint(position, local, m);
}

std::uint32_t ConnectionFieldPlanar::CheckConnectionPoints(bool partnerOnly, std::uint32_t count,
                                                           const CheckEntry* entries) const {
    std::uint32_t result = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const CheckEntry& entry = entries[i];
        if (entry.point >= points_.Size()) return 2;
        const ConnectionPoint& point = points_[entry.point];
        if (point.partner == nullptr) return 2;
        if (partnerOnly) continue;
        const ConnectionPoint& partner = *point.partner;
        if ((point.flags & kPointGroupMasked) != 0 ||
            (partner.flags & (kPointGroupMasked | kPointMasked)) != 0) {
            return 2;
        }
        const std::uint32_t partnerClass = partner.flags & kPointClassMask;
        if (partnerClass > 2) return 2;
        const std::uint32_t rating = entry.ratings[partnerClass];
        if (rating >= 2) return 2;
        if (rating == 1) {
            result = 1;
        } else if (result == 0 && (subtype_ & 1u) == 0 && (point.flags & kPointClassMask) == 1 &&
                   partnerClass == 1) {
            if (!SameRigidAndSquare(*this, *partner.field)) result = 1;
        }
    }
    return result;
}

void ConnectionFieldPlanar::ApplyGroupMask(const BasicArray<GroupMaskEntry>& table) {
    for (ConnectionPoint& point : points_) {
        if (point.group >= table.Size()) continue;
        const GroupMaskEntry& entry = table[point.group];
        if (entry.present == 0) continue;
        point.flags = (point.flags & ~kPointGroupMasked) | entry.value;
    }
}

void ConnectionFieldPlanar::SetMasked(bool masked) {
    for (ConnectionPoint& point : points_) {
        if (masked)
            point.flags |= kPointMasked;
        else
            point.flags &= ~kPointMasked;
    }
}

}  // namespace Orvo
