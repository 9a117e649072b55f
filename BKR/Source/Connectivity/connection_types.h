#pragma once
// The connection kinds the field tests answer and the records that pass
// between connection fields, connection objects and the physics connections.
#include <cfloat>
#include <cstdint>

#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/math.h"

namespace Orvo {

class ConnectionField;
class PrimitiveElement;

// What a field test answers and what a connection object holds as its type.
using ConnectionType = std::uint32_t;

inline constexpr ConnectionType kConnectionNone = 0;
inline constexpr ConnectionType kConnectionBlocked = 1;
inline constexpr ConnectionType kConnectionRigid = 2;
inline constexpr ConnectionType kConnectionGear = 3;
inline constexpr ConnectionType kConnectionHinge = 4;
// 5 is produced by no field.
inline constexpr ConnectionType kConnectionBall = 6;
inline constexpr ConnectionType kConnectionSlider = 7;
inline constexpr ConnectionType kConnectionCylinder = 8;
// The second field is a pin running in the first field's slot.
inline constexpr ConnectionType kConnectionSlotPinSecond = 9;
// The first field is the pin.
inline constexpr ConnectionType kConnectionSlotPinFirst = 10;

// The connection-field family codes.
inline constexpr std::uint32_t kFamilyPlanar = 0;
inline constexpr std::uint32_t kFamilyHinge = 1;
inline constexpr std::uint32_t kFamilyAxle = 2;
inline constexpr std::uint32_t kFamilyBall = 3;
inline constexpr std::uint32_t kFamilyFixed = 4;
inline constexpr std::uint32_t kFamilyRail = 5;
inline constexpr std::uint32_t kFamilySlider = 6;
inline constexpr std::uint32_t kFamilyGear = 7;
inline constexpr std::uint32_t kFamilyCount = 8;

// One pair of connected points: the index in the first field (the one the
// query was asked of), then the index in the other field.
struct ConnectionIndex {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
};

// The point pairs a test found, in order, and what the test said about them.
class ConnectionInfo : public BasicArray<ConnectionIndex> {
public:
    ConnectionType type = kConnectionNone;
    // The fields meet in opposite orientation (gear, axle, slider, hinge).
    bool reversed = false;
    // The other field's offset along the first field's line (axle).
    float value = 0.0f;
};

// One candidate connection between two primitive elements.
struct PrimitiveConnectionInfo {
    PrimitiveElement* firstElement = nullptr;
    PrimitiveElement* secondElement = nullptr;
    ConnectionField* firstField = nullptr;
    ConnectionField* secondField = nullptr;
    ConnectionInfo info;
};

// The physical description of one field-to-field connection, filled by the
// first field's Connect.
struct ConnectionAttributes {
    // First side's joint frame, in its element's coordinates.
    Vector3 axis1;
    Vector3 reference1;
    Vector3 position1;
    std::uint32_t tag1 = 0;
    // Second side's joint frame.
    Vector3 axis2;
    Vector3 reference2;
    Vector3 position2;
    std::uint32_t tag2 = 0;
    // Angular spring.
    Vector3 angularRest;
    Vector3 angularStiffness;
    Vector3 angularDamping;
    // Angular limits.
    Vector3 angularMinimum{-Pi, -Pi, -Pi};
    Vector3 angularMaximum{Pi, Pi, Pi};
    float angularLimit = Pi;
    // Linear spring.
    Vector3 linearRest;
    Vector3 linearStiffness;
    Vector3 linearDamping;
    // Linear limits.
    Vector3 linearMinimum{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    Vector3 linearMaximum{FLT_MAX, FLT_MAX, FLT_MAX};
    // Gear group.
    std::uint32_t gearPairCode = 0;
    float gearRatio = 1.0f;
    // Friction group.
    float friction = 1.0f;
    // Validity of the groups 3 to 8 (angular spring, angular limits, linear
    // spring, linear limits, gear, friction).
    bool angularSpringValid = false;
    bool angularLimitsValid = false;
    bool linearSpringValid = false;
    bool linearLimitsValid = false;
    bool gearValid = false;
    bool frictionValid = false;
    // The two elements' physics primitives ignore collisions with each other.
    bool pairing = false;
};

}  // namespace Orvo
