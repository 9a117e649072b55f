#pragma once
// Planar connection fields: the knob and tube grids of bricks. A grid of
// (width + 1) x (height + 1) points at half-knob pitch (0.4) in the field's
// X-Z plane, local +Y the normal; point (column c, row r) has index
// r x (width + 1) + c and sits at (0.4 c, 0, 0.4 r).
#include <cstdint>

#include "BKR/Source/Connectivity/connection_field.h"
#include "BKR/Source/Connectivity/planar_kinds.h"

namespace Orvo {

class ConnectionFieldPlanar;

inline constexpr float kPlanarPitch = 0.4f;
// The largest grid a field accepts, in points; sizes come from files.
inline constexpr std::uint64_t kMaxPlanarPoints = 1u << 18;

// Point flag bits.
inline constexpr std::uint32_t kPointKnobCentre = 1u << 31;
inline constexpr std::uint32_t kPointSecondaryLayer = 1u << 30;
inline constexpr std::uint32_t kPointMasked = 1u << 9;
inline constexpr std::uint32_t kPointGroupMasked = 1u << 8;
inline constexpr std::uint32_t kPointNoKnobEngage = 1u << 6;
inline constexpr std::uint32_t kPointEngagesSecondary = 1u << 5;
inline constexpr std::uint32_t kPointClassMask = 3u;

// Point state bits.
inline constexpr std::uint8_t kPointKnobEngaged = 1;
inline constexpr std::uint8_t kPointSecondaryEngaged = 2;

// One grid point.
struct ConnectionPoint {
    ConnectionPoint* partner = nullptr;
    ConnectionFieldPlanar* field = nullptr;
    std::uint32_t flags = 0;
    std::uint8_t kind = 29;
    std::uint8_t group = 0;
    std::uint8_t state = 0;
    std::uint8_t shape = 0;
    std::uint8_t layer = 0;
    // Per layer sum 0, 1, 2: remaining capacity, then demand.
    std::uint8_t capacities[3][2] = {{0, 0}, {0, 0}, {0, 0}};

    // Remaining equals demand in all three pairs.
    bool IsFree() const;
    void SetCapacity(std::uint32_t pair, std::uint8_t value) {
        capacities[pair][0] = capacities[pair][1] = value;
    }
    // Sets the point from a custom field's text entry. False for a kind of 38
    // or more, or a capacity or group that does not fit a byte.
    bool SetFromDescription(std::uint32_t kind, std::uint32_t capacity, std::uint32_t flags,
                            std::uint32_t group);
};

// What two points meeting each other answer: the kind table's value, or a
// conflict when a contact finds too little capacity left. Inline: the grid
// tests run it for every point pair they visit.
inline std::uint8_t MatchPoints(const ConnectionPoint& a, const ConnectionPoint& b) {
    if (a.kind >= kPlanarKindCount || b.kind >= kPlanarKindCount) return kPlanarConflict;
    const std::uint8_t m = kPlanarMatchTable[a.kind][b.kind];
    if (m < kPlanarRigidContact) return m;
    const std::uint32_t k = static_cast<std::uint32_t>(a.layer) + b.layer;
    if (k > 2) return kPlanarConflict;
    const std::uint8_t demand =
        a.capacities[k][1] < b.capacities[k][1] ? a.capacities[k][1] : b.capacities[k][1];
    if (a.capacities[k][0] < demand || b.capacities[k][0] < demand) return kPlanarConflict;
    return m;
}

class ConnectionFieldPlanar : public ConnectionField {
public:
    ConnectionFieldPlanar(const Matrix3D& transformation, std::uint32_t subtype);
    ConnectionFieldPlanar(const ConnectionFieldPlanar& other);

    // The loader's factory: a field of a built-in subtype or a custom one
    // (22 female, 23 male), sized; null for any other subtype or a size
    // beyond the grid limit.
    static ConnectionFieldPlanar* CreateFromDescription(const Matrix3D& transformation, std::uint32_t subtype,
                                                        std::uint32_t width, std::uint32_t height);

    bool IsCompatible(const ConnectionField* other) const override;
    bool IsCompatibleAt(std::uint32_t index, const ConnectionField* other,
                        std::uint32_t otherIndex) const override;
    void Connect(ConnectionField* other, const ConnectionInfo& info, Attributes& attributes) override;
    void Disconnect(ConnectionField* other, const ConnectionInfo& info) override;
    void CollectFreePoints(const Matrix3D& world, const Vector3& query, float maximum,
                           FreePointLists& lists) override;
    bool PickPoint(const Matrix3D& world, const Vector3& origin, const Vector3& direction, float maximum,
                   float& distance, std::uint32_t& index, Matrix3D& placement) const override;
    void GetConnectionFrame(bool own, const ConnectionField* other, const ConnectionInfo& info, Vector3& axis,
                            Vector3& reference, Vector3& position) const override;
    std::uint32_t CheckConnectionPoints(bool partnerOnly, std::uint32_t count,
                                        const CheckEntry* entries) const override;
    void ApplyGroupMask(const BasicArray<GroupMaskEntry>& table) override;
    void SetMasked(bool masked) override;
    std::uint32_t SnapAlongRay(const Matrix3D& world, const ConnectionField* other,
                               const Matrix3D& otherWorld, const Vector3& origin, const Vector3& direction,
                               float maximum, float& distance, Matrix3D& placement) const override;
    std::uint32_t Snap(const Matrix3D& world, const ConnectionField* other, const Matrix3D& otherWorld,
                       float maximum, float& distance, Matrix3D& placement) const override;
    std::uint32_t TestConnection(const Matrix3D& world, const ConnectionField* other,
                                 const Matrix3D& otherWorld, ConnectionInfo* info) const override;

    // A listed point without a connection makes the field visible at once.
    std::uint32_t GetVisibility(bool firstTestOnly, std::uint32_t count,
                                const VisibilityPoint* points) const override;

    // 16. Stores the size and the corner vectors; subclasses then build the
    // grid. False, and nothing changed, when the grid would pass the limit.
    virtual bool SetSize(std::uint32_t width, std::uint32_t height);

    // Sets grid point (x, y) from a custom field's text entry (kind, capacity
    // value, flags, detail). False for a kind of 38 or more or a point off the
    // grid. A special kind (30 to 37) marks the field as having special points.
    bool SetCell(std::uint32_t x, std::uint32_t y, std::uint32_t kind, std::uint32_t value,
                 std::uint32_t flags, std::uint32_t detail);

    std::uint32_t GetWidth() const { return width_; }
    std::uint32_t GetHeight() const { return height_; }
    std::uint32_t GetPointCount() const { return static_cast<std::uint32_t>(points_.Size()); }
    ConnectionPoint& GetPoint(std::uint32_t index) { return points_[index]; }
    const ConnectionPoint& GetPoint(std::uint32_t index) const { return points_[index]; }
    const Vector3& GetFarXCorner() const { return farX_; }
    const Vector3& GetFarZCorner() const { return farZ_; }
    const Vector3& GetFarCorner() const { return far_; }
    const Vector3& GetCentre() const { return centre_; }
    bool HasSpecialKinds() const { return hasSpecialKinds_ != 0; }
    void SetHasSpecialKinds(bool value) { hasSpecialKinds_ = value ? 1 : 0; }

    // The grid test: the other field's origin at whole grid offsets (ix, iz)
    // of this grid, turned by `quarter` quarter turns. 0, 1, 2 or 4.
    std::uint32_t TestGrid(const ConnectionFieldPlanar& other, std::uint32_t quarter, std::int64_t ix,
                           std::int64_t iz, ConnectionInfo* info) const;

protected:
    // The point array resized to the grid, every point set to `fill` and
    // owned by this field.
    void ResetPoints(const ConnectionPoint& fill);
    std::uint32_t Snapcore(float x, float z, float gx, float gz, const Matrix3D& world,
                           const ConnectionFieldPlanar& other, const Matrix3D& otherWorld,
                           const Vector3& reference, float maximum, float& distance,
                           Matrix3D& placement) const;

    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    BasicArray<ConnectionPoint> points_;
    Vector3 farX_;
    Vector3 farZ_;
    Vector3 far_;
    Vector3 centre_;
    std::uint8_t hasSpecialKinds_ = 0;
};

// The built-in grids and the custom field.
class KnobArrayConnectionField : public ConnectionFieldPlanar {
public:
    explicit KnobArrayConnectionField(const Matrix3D& transformation, std::uint32_t subtype = 3)
        : ConnectionFieldPlanar(transformation, subtype) {}
    ConnectionField* Clone(RefPointer<ConnectionField>& out) const override;
    bool SetSize(std::uint32_t width, std::uint32_t height) override;

protected:
    std::uint8_t knobKind_ = 0;
};

class GearixKnobArrayConnectionField : public KnobArrayConnectionField {
public:
    explicit GearixKnobArrayConnectionField(const Matrix3D& transformation)
        : KnobArrayConnectionField(transformation, 5) {
        knobKind_ = 1;
    }
    ConnectionField* Clone(RefPointer<ConnectionField>& out) const override;
};

class TubeRibArrayConnectionField : public ConnectionFieldPlanar {
public:
    explicit TubeRibArrayConnectionField(const Matrix3D& transformation)
        : ConnectionFieldPlanar(transformation, 10) {}
    ConnectionField* Clone(RefPointer<ConnectionField>& out) const override;
    bool SetSize(std::uint32_t width, std::uint32_t height) override;
};

class TubeArrayConnectionField : public ConnectionFieldPlanar {
public:
    explicit TubeArrayConnectionField(const Matrix3D& transformation)
        : ConnectionFieldPlanar(transformation, 12) {}
    ConnectionField* Clone(RefPointer<ConnectionField>& out) const override;
    bool SetSize(std::uint32_t width, std::uint32_t height) override;
};

class SecondaryPinArrayConnectionField : public ConnectionFieldPlanar {
public:
    explicit SecondaryPinArrayConnectionField(const Matrix3D& transformation)
        : ConnectionFieldPlanar(transformation, 14) {}
    ConnectionField* Clone(RefPointer<ConnectionField>& out) const override;
    bool SetSize(std::uint32_t width, std::uint32_t height) override;
};

class SecondaryPinConnectionField : public ConnectionFieldPlanar {
public:
    explicit SecondaryPinConnectionField(const Matrix3D& transformation)
        : ConnectionFieldPlanar(transformation, 16) {}
    ConnectionField* Clone(RefPointer<ConnectionField>& out) const override;
    bool SetSize(std::uint32_t width, std::uint32_t height) override;
};

class TubeConnectionField : public ConnectionFieldPlanar {
public:
    explicit TubeConnectionField(const Matrix3D& transformation)
        : ConnectionFieldPlanar(transformation, 18) {}
    ConnectionField* Clone(RefPointer<ConnectionField>& out) const override;
    bool SetSize(std::uint32_t width, std::uint32_t height) override;
};

class NoTubeArrayConnectionField : public ConnectionFieldPlanar {
public:
    explicit NoTubeArrayConnectionField(const Matrix3D& transformation)
        : ConnectionFieldPlanar(transformation, 20) {}
    ConnectionField* Clone(RefPointer<ConnectionField>& out) const override;
    bool SetSize(std::uint32_t width, std::uint32_t height) override;
};

class CustomPlanarConnectionField : public ConnectionFieldPlanar {
public:
    CustomPlanarConnectionField(const Matrix3D& transformation, bool male)
        : ConnectionFieldPlanar(transformation, male ? 23 : 22) {}
    ConnectionField* Clone(RefPointer<ConnectionField>& out) const override;
    bool SetSize(std::uint32_t width, std::uint32_t height) override;
};

}  // namespace Orvo
