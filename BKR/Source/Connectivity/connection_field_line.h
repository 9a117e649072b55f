#pragma once
// Line-shaped connection fields: a segment from the field origin along local
// +Y over the field's length. The line helper is the base of axles, rails and
// sliders; the axle family is below.
#include <cstdint>

#include "BKR/Source/Connectivity/connection_field.h"

namespace Orvo {

class ConnectionFieldLineHelper : public ConnectionField {
public:
    ConnectionFieldLineHelper(const Matrix3D& transformation, std::uint32_t family, std::uint32_t subtype,
                              float length, bool startCapped, bool endCapped);
    ConnectionFieldLineHelper(const ConnectionFieldLineHelper& other) = default;

    // Same family, subtypes differing in bit 0 only.
    bool IsCompatible(const ConnectionField* other) const override;
    void CollectFreePoints(const Matrix3D& world, const Vector3& query, float maximum,
                           FreePointLists& lists) override;

    float GetLength() const { return length_; }
    bool IsStartCapped() const { return startCapped_ != 0; }
    bool IsEndCapped() const { return endCapped_ != 0; }

protected:
    float length_;
    std::uint8_t startCapped_;
    std::uint8_t endCapped_;
};

// The longest line field a file may describe, in world units.
inline constexpr float kMaxLineLength = 10000.0f;
// Whether a length read from a file can make a line field: finite, 0 to the limit.
bool IsUsableLength(float length);

inline constexpr std::uint32_t kAxleKindCount = 22;

// The axle kind table: 0 no interaction, else the connection type (1, 4, 7, 8).
std::uint32_t AxleKind(std::uint32_t a, std::uint32_t b);
// The axle value table: the friction a connection of the pair gets.
float AxleValue(std::uint32_t a, std::uint32_t b);

class ConnectionFieldAxle : public ConnectionFieldLineHelper {
public:
    ConnectionFieldAxle(const Matrix3D& transformation, std::uint32_t subtype, float length, bool startCapped,
                        bool endCapped, bool grabbing, bool requiresGrabbing, float step);
    ConnectionFieldAxle(const ConnectionFieldAxle& other) = default;

    // Null for a subtype of 22 or more or a negative or non-finite length.
    static ConnectionFieldAxle* CreateFromDescription(const Matrix3D& transformation, std::uint32_t subtype,
                                                      float length, bool startCapped, bool endCapped,
                                                      bool grabbing, bool requiresGrabbing);

    bool IsCompatible(const ConnectionField* other) const override;
    bool IsCompatibleAt(std::uint32_t index, const ConnectionField* other,
                        std::uint32_t otherIndex) const override;
    std::uint32_t MeasureAlignment(const Matrix3D& world, const ConnectionField* other,
                                   const Matrix3D& otherWorld, const Vector3& axis, const Vector3& reference,
                                   const Vector3& point, float& angle) const override;
    void Connect(ConnectionField* other, const ConnectionInfo& info, Attributes& attributes) override;
    void Disconnect(ConnectionField* other, const ConnectionInfo& info) override;
    ConnectionField* Clone(RefPointer<ConnectionField>& out) const override;
    bool PickPoint(const Matrix3D& world, const Vector3& origin, const Vector3& direction, float maximum,
                   float& distance, std::uint32_t& index, Matrix3D& placement) const override;
    void GetConnectionFrame(bool own, const ConnectionField* other, const ConnectionInfo& info, Vector3& axis,
                            Vector3& reference, Vector3& position) const override;
    std::uint32_t SnapAlongRay(const Matrix3D& world, const ConnectionField* other,
                               const Matrix3D& otherWorld, const Vector3& origin, const Vector3& direction,
                               float maximum, float& distance, Matrix3D& placement) const override;
    std::uint32_t Snap(const Matrix3D& world, const ConnectionField* other, const Matrix3D& otherWorld,
                       float maximum, float& distance, Matrix3D& placement) const override;
    std::uint32_t TestConnection(const Matrix3D& world, const ConnectionField* other,
                                 const Matrix3D& otherWorld, ConnectionInfo* info) const override;

    float GetStep() const { return step_; }
    bool IsGrabbing() const { return grabbing_ != 0; }
    bool RequiresGrabbing() const { return requiresGrabbing_ != 0; }
    std::uint32_t GetConnectionCount() const { return connectionCount_; }

    // The line overlap test of this field and the other at these world
    // placements, with the directions the same or opposite.
    std::uint32_t TestOverlap(const Matrix3D& world, const ConnectionFieldAxle& other,
                              const Matrix3D& otherWorld, bool same) const;

private:
    // Steps 3 to 5 of the snaps: turn, position along the line, placement.
    std::uint32_t PlaceAlong(const Matrix3D& world, const ConnectionFieldAxle& other,
                             const Matrix3D& otherWorld, bool same, float t, Matrix3D& placement) const;

    float step_;
    std::uint8_t grabbing_;
    std::uint8_t requiresGrabbing_;
    std::uint32_t connectionCount_ = 0;
};

}  // namespace Orvo
