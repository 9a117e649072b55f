#pragma once
// Point fields: one connection point at the field's origin. Fixed points lock
// two parts rigidly, balls sit in sockets, hinges turn about local Y.
#include <cstdint>

#include "BKR/Source/Connectivity/connection_field.h"

namespace Orvo {

class ConnectionFieldPointHelper : public ConnectionField {
public:
    ConnectionFieldPointHelper(const Matrix3D& transformation, std::uint32_t family, std::uint32_t subtype);
    ConnectionFieldPointHelper(const ConnectionFieldPointHelper& other) = default;

    // Same family, subtypes differing in bit 0 only.
    bool IsCompatible(const ConnectionField* other) const override;
    // IsCompatible and neither point taken.
    bool IsCompatibleAt(std::uint32_t index, const ConnectionField* other,
                        std::uint32_t otherIndex) const override;
    void CollectFreePoints(const Matrix3D& world, const Vector3& query, float maximum,
                           FreePointLists& lists) override;

    bool IsOccupied() const { return occupied_ != 0; }
    std::uint32_t GetPairNumber() const { return subtype_ >> 1; }

protected:
    // The fixed and ball fields' pick: the point near the ray.
    bool PickOrigin(const Matrix3D& world, const Vector3& origin, const Vector3& direction, float maximum,
                    float& distance, std::uint32_t& index, Matrix3D& placement) const;
    static void SetOccupied(ConnectionField* field, bool occupied);

    std::uint8_t occupied_ = 0;
};

class ConnectionFieldFixed : public ConnectionFieldPointHelper {
public:
    ConnectionFieldFixed(const Matrix3D& transformation, std::uint32_t subtype, std::uint32_t axes);
    ConnectionFieldFixed(const ConnectionFieldFixed& other) = default;
    static ConnectionFieldFixed* CreateFromDescription(const Matrix3D& transformation, std::uint32_t subtype,
                                                       std::uint32_t axes);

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

    float GetSnapRadius() const { return snapRadius_; }

private:
    std::uint32_t Core(const Matrix3D& world, const ConnectionField* other, const Matrix3D& otherWorld,
                       const Vector3& point, float maximum, float& distance, Matrix3D& placement) const;

    std::uint32_t axes_;
    float snapRadius_;
    float directionTolerance_;
};

class ConnectionFieldBall : public ConnectionFieldPointHelper {
public:
    ConnectionFieldBall(const Matrix3D& transformation, std::uint32_t subtype);
    ConnectionFieldBall(const ConnectionFieldBall& other) = default;
    static ConnectionFieldBall* CreateFromDescription(const Matrix3D& transformation, std::uint32_t subtype);
    // Stores the limits (radians) and stiffnesses and sets has-limits; false,
    // and nothing stored, for a value that is not finite.
    bool SetFlexLimits(float minimum, float maximum, float third, float firstStiffness,
                       float secondStiffness);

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

    bool HasLimits() const { return hasLimits_ != 0; }
    // The five values SetFlexLimits stored, in its order.
    void GetFlexLimits(float out[5]) const {
        out[0] = minimum_;
        out[1] = maximum_;
        out[2] = third_;
        out[3] = firstStiffness_;
        out[4] = secondStiffness_;
    }

private:
    float minimum_ = -Pi;
    float maximum_ = Pi;
    float third_ = Pi;
    float firstStiffness_ = 0.0f;
    float secondStiffness_ = 0.0f;
    std::uint8_t hasLimits_ = 0;
};

class ConnectionFieldHinge : public ConnectionFieldPointHelper {
public:
    ConnectionFieldHinge(const Matrix3D& transformation, std::uint32_t subtype, bool oriented, bool hasLimits,
                         float limMin, float limMax, float flipLimMin, float flipLimMax);
    ConnectionFieldHinge(const ConnectionFieldHinge& other) = default;
    // Null when a limit that applies is not finite.
    static ConnectionFieldHinge* CreateFromDescription(const Matrix3D& transformation, std::uint32_t subtype,
                                                       bool oriented, bool hasLimits, float limMin,
                                                       float limMax, float flipLimMin, float flipLimMax);

    void Connect(ConnectionField* other, const ConnectionInfo& info, Attributes& attributes) override;
    void Disconnect(ConnectionField* other, const ConnectionInfo& info) override;
    ConnectionField* Clone(RefPointer<ConnectionField>& out) const override;
    void GetConnectionFrame(bool own, const ConnectionField* other, const ConnectionInfo& info, Vector3& axis,
                            Vector3& reference, Vector3& position) const override;
    std::uint32_t CheckConnectionPoints(bool partnerOnly, std::uint32_t count,
                                        const CheckEntry* entries) const override;
    std::uint32_t SnapAlongRay(const Matrix3D& world, const ConnectionField* other,
                               const Matrix3D& otherWorld, const Vector3& origin, const Vector3& direction,
                               float maximum, float& distance, Matrix3D& placement) const override;
    std::uint32_t Snap(const Matrix3D& world, const ConnectionField* other, const Matrix3D& otherWorld,
                       float maximum, float& distance, Matrix3D& placement) const override;
    std::uint32_t TestConnection(const Matrix3D& world, const ConnectionField* other,
                                 const Matrix3D& otherWorld, ConnectionInfo* info) const override;

    bool IsFlipped() const { return flipped_ != 0; }
    bool HasLimits() const { return hasLimits_ != 0; }

private:
    std::uint32_t Core(const Matrix3D& world, const ConnectionFieldHinge& other, const Matrix3D& otherWorld,
                       const Vector3& point, float maximum, float& distance, Matrix3D& placement) const;

    std::uint8_t oriented_;
    std::uint8_t flipped_ = 0;
    std::uint8_t hasLimits_;
    float limMin_;
    float limMax_;
    float flipLimMin_;
    float flipLimMax_;
};

}  // namespace Orvo
