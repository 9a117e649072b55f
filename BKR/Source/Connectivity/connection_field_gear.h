#pragma once
// Gear connection fields: the toothed rim of a gear. The gear axis is local Z,
// tooth 0 points along local X, and the tooth band runs from the origin
// along the axis over the gear's width.
#include <cstdint>

#include "BKR/Source/Connectivity/connection_field.h"

namespace Orvo {

// The tooth band's width (world units) of a gear type.
float GearWidth(std::uint32_t gearType);
// The pair code stored with a mesh of gear types a and b; 1 the ordinary mesh.
std::uint32_t GearPairCode(std::uint32_t a, std::uint32_t b);

class ConnectionFieldGear : public ConnectionField {
public:
    ConnectionFieldGear(const Matrix3D& transformation, std::uint32_t gearType, std::uint32_t toothCount,
                        float radius);
    ConnectionFieldGear(const ConnectionFieldGear& other) = default;

    // Null for no teeth, or a radius that is not a positive finite number.
    static ConnectionFieldGear* CreateFromDescription(const Matrix3D& transformation, std::uint32_t gearType,
                                                      std::uint32_t toothCount = 4, float radius = 1.0f);

    bool IsCompatible(const ConnectionField* other) const override;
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

    // 16. The axis, tooth-0 direction and centre of this gear (own) or the
    // other field, in primitive space.
    virtual void GetGearFrame(bool own, const ConnectionField* other, Vector3& axis, Vector3& reference,
                              Vector3& centre) const;

    std::uint32_t GetGearType() const { return gearType_; }
    std::uint32_t GetToothCount() const { return toothCount_; }
    float GetRadius() const { return radius_; }

private:
    // The other gear's meshing placement for a radial direction from this
    // gear's middle centre; false when the axes are too far apart.
    bool MeshPlacement(const Matrix3D& world, const ConnectionFieldGear& other, const Matrix3D& otherWorld,
                       const Vector3& radial, Matrix3D& placement) const;

    std::uint32_t gearType_;
    std::uint32_t toothCount_;
    float radius_;
};

}  // namespace Orvo
