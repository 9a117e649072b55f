// The planar field's snapping, picking and free-point search.
#include <cmath>

#include "BKR/Source/Connectivity/connection_field_planar.h"
#include "BKR/Source/Connectivity/planar_kinds.h"
#include "BKR/Source/Connectivity/planar_math.h"
#include "BKR/Source/Foundation/geometry.h"

namespace Orvo {

namespace {

constexpr float kPlanarSnapCos = 0.7071068f - 1e-5f;

// The turn about the field normal that carries local X to +X, +Z, -X or -Z.
Matrix3D QuarterTurn(std::uint32_t quarter) {
    Matrix3D m;
    switch (quarter & 3u) {
        case 1:
            m = Matrix3D(0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1);
            break;
        case 2:
            m = Matrix3D(-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1);
            break;
        case 3:
            m = Matrix3D(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1);
            break;
        default:
            break;
    }
    return m;
}

std::int64_t RoundStep(float value, float step, std::int64_t factor) {
    return factor * RoundToGrid(value / step);
}

}  // namespace

std::uint32_t ConnectionFieldPlanar::Snapcore(float x, float z, float gx, float gz, const Matrix3D& world,
                                              const ConnectionFieldPlanar& other, const Matrix3D& otherWorld,
                                              const Vector3& reference, float maximum, float& distance,
                                              Matrix3D& placement) const {
    const float a = PlanarTurnAngle(world, otherWorld);
    const float deg45 = Pi * 0.25f;
    std::uint32_t q = 0;
    float tx = 0.0f, tz = 0.0f;
    if (a <= deg45 || a >= 7.0f * deg45) {
        q = 0;
        tx = x - gx;
        tz = z - gz;
    } else if (a <= 3.0f * deg45) {
        q = 1;
        tx = x + gz;
        tz = z - gx;
    } else if (a <= 5.0f * deg45) {
        q = 2;
        tx = x + gx;
        tz = z + gz;
    } else {
        q = 3;
        tx = x - gz;
        tz = z + gx;
    }
    if (!std::isfinite(tx) || !std::isfinite(tz)) return kConnectionNone;

    const bool special = HasSpecialKinds() && other.HasSpecialKinds();
    std::int64_t ix = special ? RoundStep(tx, 0.8f, 2) : RoundToGrid(tx / kPlanarPitch);
    std::int64_t iz = special ? RoundStep(tz, 0.8f, 2) : RoundToGrid(tz / kPlanarPitch);
    std::uint32_t result = TestGrid(other, q, ix, iz, nullptr);
    if (result < kConnectionRigid) {
        ix = special ? RoundStep(tx, 1.6f, 4) : RoundStep(tx, 0.8f, 2);
        iz = special ? RoundStep(tz, 1.6f, 4) : RoundStep(tz, 0.8f, 2);
        result = TestGrid(other, q, ix, iz, nullptr);
    }
    if (result < kConnectionRigid) return maximum > distance ? result : kConnectionNone;

    Matrix3D offset;
    offset.SetTranslationMatrix(kPlanarPitch * static_cast<float>(ix), 0.0f,
                                kPlanarPitch * static_cast<float>(iz));
    placement = ThenApply(ThenApply(QuarterTurn(q), offset), world);
    distance = Vector3::DistanceSquared(reference, Origin(placement));
    return distance < maximum ? result : kConnectionNone;
}

std::uint32_t ConnectionFieldPlanar::Snap(const Matrix3D& world, const ConnectionField* other,
                                          const Matrix3D& otherWorld, float maximum, float& distance,
                                          Matrix3D& placement) const {
    if (other == nullptr || other->GetFamily() != kFamilyPlanar) return kConnectionNone;
    const Vector3 y1 = AxisY(world);
    if (!(y1.Dot(AxisY(otherWorld)) >= kPlanarSnapCos)) return kConnectionNone;
    const Vector3 o1 = Origin(world), o2 = Origin(otherWorld);
    const Plane plane(y1, o1);
    const Vector3 projected = Plane::Project(plane, o2);
    if (!(Vector3::DistanceSquared(o2, projected) < maximum)) return kConnectionNone;
    const Vector3 offset = projected - o1;
    return Snapcore(AxisX(world).Dot(offset), AxisZ(world).Dot(offset), 0.0f, 0.0f, world,
                    static_cast<const ConnectionFieldPlanar&>(*other), otherWorld, o2, maximum, distance,
                    placement);
}

namespace {

// A field's rectangle carried along the lines from the eye onto a plane.
bool ProjectRectangle(const Vector3& eye, const Plane& plane, const Matrix3D& world,
                      const ConnectionFieldPlanar& field, const Vector3& rayDirection,
                      Vector3 (&corners)[4]) {
    Vector3 xEdge, zEdge;
    TransformVector(xEdge, field.GetFarXCorner(), world);
    TransformVector(zEdge, field.GetFarZCorner(), world);
    const Vector3 o = Origin(world);
    const Vector3 world4[4] = {o, o + xEdge, o + xEdge + zEdge, o + zEdge};
    for (int i = 0; i < 4; ++i) {
        if (!IntersectLinePlaneThrough(eye, world4[i], plane, corners[i])) return false;
    }
    if (rayDirection.Dot(AxisY(world)) > 0.0f) {
        const Vector3 t = corners[1];
        corners[1] = corners[3];
        corners[3] = t;
    }
    return true;
}

// For each corner of `points`, bit i set when it lies on the inner side of
// edge i of `quad` as seen from the eye. False when some edge has no point
// inside.
bool InsideMasks(const Vector3& eye, const Vector3 (&quad)[4], const Vector3 (&points)[4],
                 std::uint32_t (&masks)[4]) {
    for (auto& mask : masks) mask = 0;
    for (std::uint32_t i = 0; i < 4; ++i) {
        Vector3 normal = (quad[i] - eye).Cross(quad[(i + 1) & 3u] - eye);
        normal.Normalize();
        const Plane side(normal, eye);
        bool any = false;
        for (std::uint32_t j = 0; j < 4; ++j) {
            if (Plane::Distance(side, points[j]) >= 0.0f) {
                masks[j] |= 1u << i;
                any = true;
            }
        }
        if (!any) return false;
    }
    return true;
}

}  // namespace

std::uint32_t ConnectionFieldPlanar::SnapAlongRay(const Matrix3D& world, const ConnectionField* other,
                                                  const Matrix3D& otherWorld, const Vector3& origin,
                                                  const Vector3& direction, float maximum, float& distance,
                                                  Matrix3D& placement) const {
    if (other == nullptr || other->GetFamily() != kFamilyPlanar) return kConnectionNone;
    const auto& second = static_cast<const ConnectionFieldPlanar&>(*other);
    const Vector3 y1 = AxisY(world), y2 = AxisY(otherWorld);
    const float normalCos = y1.Dot(y2);
    if (!(normalCos >= kPlanarSnapCos)) return kConnectionNone;
    const Vector3 o1 = Origin(world), o2 = Origin(otherWorld);
    const Vector3 x1 = AxisX(world), z1 = AxisZ(world);
    const Plane plane1(y1, o1);

    const float xCos = std::fabs(x1.Dot(AxisX(otherWorld)));
    if (std::fabs(normalCos - 1.0f) < 1e-5f && (xCos < 1e-5f || std::fabs(xCos - 1.0f) < 1e-5f)) {
        Vector3 hit;
        if (!IntersectLinePlaneThrough(origin, o2, plane1, hit)) return kConnectionNone;
        if (!(Vector3::DistanceSquared(origin, hit) < maximum)) return kConnectionNone;
        const Vector3 offset = hit - o1;
        return Snapcore(x1.Dot(offset), z1.Dot(offset), 0.0f, 0.0f, world, second, otherWorld, origin,
                        maximum, distance, placement);
    }

    // The overlap of the two rectangles as seen from the ray origin.
    const Plane screen(direction, o1);
    Vector3 a[4], b[4];
    if (!ProjectRectangle(origin, screen, world, *this, direction, a)) return kConnectionNone;
    if (!ProjectRectangle(origin, screen, otherWorld, second, direction, b)) return kConnectionNone;
    std::uint32_t maskB[4], maskA[4];
    if (!InsideMasks(origin, a, b, maskB) || !InsideMasks(origin, b, a, maskA)) return kConnectionNone;
    Vector3 sum;
    std::uint32_t count = 0;
    for (std::uint32_t i = 0; i < 4; ++i) {
        if (maskA[i] == 15) {
            sum += a[i];
            ++count;
        }
        if (maskB[i] == 15) {
            sum += b[i];
            ++count;
        }
    }
    for (std::uint32_t k = 0; k < 4; ++k) {
        const std::uint32_t k1 = (k + 1) & 3u;
        for (std::uint32_t j = 0; j < 4; ++j) {
            const std::uint32_t j1 = (j + 1) & 3u;
            if ((((maskA[k] ^ maskA[k1]) >> j) & 1u) == 0 || (((maskB[j] ^ maskB[j1]) >> k) & 1u) == 0)
                continue;
            Vector3 pa, pb;
            float s = 0.0f, t = 0.0f;
            // Parallel edge lines have no single nearest point: skipped.
            if (!LineLineClosestPoints(a[k], a[k1], b[j], b[j1], pa, pb, s, t)) continue;
            sum += pa;
            ++count;
        }
    }
    if (count == 0) return kConnectionNone;
    const Vector3 contact = sum / static_cast<float>(count);
    Vector3 hit1, hit2;
    if (!IntersectLinePlaneThrough(origin, contact, plane1, hit1)) return kConnectionNone;
    if (!IntersectLinePlaneThrough(origin, contact, Plane(y2, o2), hit2)) return kConnectionNone;
    const Vector3 offset1 = hit1 - o1, offset2 = hit2 - o2;
    return Snapcore(x1.Dot(offset1), z1.Dot(offset1), AxisX(otherWorld).Dot(offset2),
                    AxisZ(otherWorld).Dot(offset2), world, second, otherWorld, origin, maximum, distance,
                    placement);
}

void ConnectionFieldPlanar::CollectFreePoints(const Matrix3D& world, const Vector3& query, float maximum,
                                              FreePointLists& lists) {
    const Plane plane(AxisY(world), Origin(world));
    const Vector3 projected = Plane::Project(plane, query);
    if (Vector3::DistanceSquared(projected, query) > maximum) return;
    BasicArray<FreePoint>& list = lists.lists[kFamilyPlanar];
    const std::uint32_t stride = width_ + 1;
    for (std::uint32_t index = 0; index < points_.Size(); ++index) {
        const ConnectionPoint& point = points_[index];
        if (!point.IsFree() || !PlanarKindPickable(point.kind)) continue;
        Vector3 position;
        TransformPoint(position,
                       Vector3(kPlanarPitch * static_cast<float>(index % stride), 0.0f,
                               kPlanarPitch * static_cast<float>(index / stride)),
                       world);
        const float d = Vector3::DistanceSquared(position, query);
        if (!(d <= maximum)) continue;
        FreePoint* same = nullptr;
        for (FreePoint& entry : list) {
            if (entry.kind == point.kind) {
                same = &entry;
                break;
            }
        }
        FreePoint fresh;
        fresh.field = this;
        fresh.index = index;
        fresh.placement = world;
        fresh.placement.SetTranslation(position);
        fresh.kind = point.kind;
        fresh.distance = d;
        if (same == nullptr)
            list.PushBack(fresh);
        else if (d < same->distance)
            *same = fresh;
    }
}

bool ConnectionFieldPlanar::PickPoint(const Matrix3D& world, const Vector3& origin, const Vector3& direction,
                                      float maximum, float& distance, std::uint32_t& index,
                                      Matrix3D& placement) const {
    const Vector3 o = Origin(world);
    Vector3 hit;
    if (!IntersectLinePlane(origin, direction, Plane(AxisY(world), o), hit)) return false;
    distance = Vector3::DistanceSquared(origin, hit);
    if (distance > maximum) return false;
    const Vector3 offset = hit - o;
    const float x = AxisX(world).Dot(offset), z = AxisZ(world).Dot(offset);
    if (!(x >= 0.0f && x < kPlanarPitch * static_cast<float>(width_) && z >= 0.0f &&
          z < kPlanarPitch * static_cast<float>(height_))) {
        return false;
    }
    const std::int64_t cx = RoundToGrid(x / kPlanarPitch), cz = RoundToGrid(z / kPlanarPitch);
    bool found = false;
    float best = 0.64f;
    std::int64_t bestCol = 0, bestRow = 0;
    for (std::int64_t row = cz - 1; row <= cz + 1; ++row) {
        for (std::int64_t col = cx - 1; col <= cx + 1; ++col) {
            if (col < 0 || row < 0 || col > static_cast<std::int64_t>(width_) ||
                row > static_cast<std::int64_t>(height_)) {
                continue;
            }
            const ConnectionPoint& point = points_[static_cast<std::size_t>(row * (width_ + 1) + col)];
            if (!point.IsFree() || !PlanarKindPickable(point.kind)) continue;
            const float ex = kPlanarPitch * static_cast<float>(col) - x,
                        ez = kPlanarPitch * static_cast<float>(row) - z;
            const float d = ex * ex + ez * ez;
            if (d < best) {
                best = d;
                bestCol = col;
                bestRow = row;
                found = true;
            }
        }
    }
    if (!found) return false;
    index = static_cast<std::uint32_t>(bestRow * (width_ + 1) + bestCol);
    placement.SetTranslationMatrix(kPlanarPitch * static_cast<float>(bestCol), 0.0f,
                                   kPlanarPitch * static_cast<float>(bestRow));
    return true;
}

}  // namespace Orvo
