#pragma once
// Rail and slider fields: line fields along which a field of the other gender
// sits at any offset. A rail's axis is its local -Z, a slider's its local Y.
#include <cstdint>

#include "BKR/Source/Connectivity/connection_field_line.h"

namespace Orvo {

// The segment test of two line fields: d the odd field, e the even one, t
// e's origin along d's axis. 0 no overlap, 1 a cap blocks, else `joined`.
std::uint32_t TestSegments(float t, const ConnectionFieldLineHelper& d, const ConnectionFieldLineHelper& e,
                           bool same, std::uint32_t joined);

class ConnectionFieldRail : public ConnectionFieldLineHelper {
public:
    ConnectionFieldRail(const Matrix3D& transformation, std::uint32_t subtype, float length);
    ConnectionFieldRail(const ConnectionFieldRail& other) = default;

    // Null for a negative, non-finite or huge length.
    static ConnectionFieldRail* CreateFromDescription(const Matrix3D& transformation, std::uint32_t subtype,
                                                      float length);

    bool IsCompatibleAt(std::uint32_t index, const ConnectionField* other,
                        std::uint32_t otherIndex) const override;
    void Connect(ConnectionField* other, const ConnectionInfo& info, Attributes& attributes) override;
    void Disconnect(ConnectionField* other, const ConnectionInfo& info) override;
    ConnectionField* Clone(RefPointer<ConnectionField>& out) const override;
    void CollectFreePoints(const Matrix3D& world, const Vector3& query, float maximum,
                           FreePointLists& lists) override;
    void GetConnectionFrame(bool own, const ConnectionField* other, const ConnectionInfo& info, Vector3& axis,
                            Vector3& reference, Vector3& position) const override;
    std::uint32_t SnapAlongRay(const Matrix3D& world, const ConnectionField* other,
                               const Matrix3D& otherWorld, const Vector3& origin, const Vector3& direction,
                               float maximum, float& distance, Matrix3D& placement) const override;
    std::uint32_t Snap(const Matrix3D& world, const ConnectionField* other, const Matrix3D& otherWorld,
                       float maximum, float& distance, Matrix3D& placement) const override;
    std::uint32_t TestConnection(const Matrix3D& world, const ConnectionField* other,
                                 const Matrix3D& otherWorld, ConnectionInfo* info) const override;

    bool IsOccupied() const { return occupied_ != 0; }

private:
    std::uint32_t Place(const Matrix3D& world, const ConnectionFieldRail& other, const Matrix3D& otherWorld,
                        bool same, float offset, Matrix3D& placement) const;

    std::uint8_t occupied_ = 0;
};

class ConnectionFieldSlider : public ConnectionFieldLineHelper {
public:
    ConnectionFieldSlider(const Matrix3D& transformation, std::uint32_t subtype, float length,
                          bool startCapped, bool endCapped, bool hasSpring, float rest, float stiffness,
                          float damping);
    ConnectionFieldSlider(const ConnectionFieldSlider& other) = default;

    // Null for a negative, non-finite or huge length or a non-finite spring.
    static ConnectionFieldSlider* CreateFromDescription(const Matrix3D& transformation, std::uint32_t subtype,
                                                        float length, bool startCapped, bool endCapped,
                                                        bool hasSpring, float rest, float stiffness,
                                                        float damping);

    void Connect(ConnectionField* other, const ConnectionInfo& info, Attributes& attributes) override;
    void Disconnect(ConnectionField* other, const ConnectionInfo& info) override;
    ConnectionField* Clone(RefPointer<ConnectionField>& out) const override;
    void GetConnectionFrame(bool own, const ConnectionField* other, const ConnectionInfo& info, Vector3& axis,
                            Vector3& reference, Vector3& position) const override;
    std::uint32_t SnapAlongRay(const Matrix3D& world, const ConnectionField* other,
                               const Matrix3D& otherWorld, const Vector3& origin, const Vector3& direction,
                               float maximum, float& distance, Matrix3D& placement) const override;
    std::uint32_t Snap(const Matrix3D& world, const ConnectionField* other, const Matrix3D& otherWorld,
                       float maximum, float& distance, Matrix3D& placement) const override;
    std::uint32_t TestConnection(const Matrix3D& world, const ConnectionField* other,
                                 const Matrix3D& otherWorld, ConnectionInfo* info) const override;

    std::uint32_t GetConnectionCount() const { return connectionCount_; }
    bool HasSpring() const { return hasSpring_ != 0; }

    // The slider core at these placements: 7, 9, 10, 1 or 0.
    std::uint32_t TestCore(const Matrix3D& world, const ConnectionFieldSlider& other,
                           const Matrix3D& otherWorld, bool same) const;

private:
    std::uint32_t Place(const Matrix3D& world, const ConnectionFieldSlider& other, const Matrix3D& otherWorld,
                        bool same, float offset, Matrix3D& placement) const;

    std::uint32_t connectionCount_ = 0;
    float springRest_;
    float springStiffness_;
    float springDamping_;
    std::uint8_t hasSpring_;
};

}  // namespace Orvo
