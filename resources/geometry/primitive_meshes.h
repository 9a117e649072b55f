#pragma once
// Coloured primitive shapes (box, sphere, cylinder, cone) for objects whose
// template names a primitive model instead of art, and wire boxes for the
// brick-building outlines. Each builder hangs one new geometry object under
// node and returns false (attaching nothing) when it cannot.
#include <cstdint>

#include "engine/main/ni_color.h"
#include "engine/main/ni_point3.h"

class NiNode;

bool BuildBoxMesh(NiNode* node, const NiPoint3& min, const NiPoint3& max, const NiColorA& colour,
                  bool wireframe);
// Fails for radius ≤ 0, no rings or no segments. The wireframe forms of the
// sphere, cylinder and cone draw nothing (no caller asks for them).
bool BuildSphereMesh(NiNode* node, const NiPoint3& centre, float radius, std::uint32_t rings,
                     std::uint32_t segments, const NiColorA& colour, bool wireframe);
bool BuildCylinderMesh(NiNode* node, const NiPoint3& centre, float height, float radius,
                       std::uint32_t segments, const NiColorA& colour, bool wireframe);
bool BuildConeMesh(NiNode* node, const NiPoint3& centre, float height, float radius, std::uint32_t segments,
                   const NiColorA& colour, bool wireframe);

// The primitive kinds of the render component's configuration.
enum PrimitiveKind : std::int32_t {
    kPrimitiveBox = 1,
    kPrimitiveCone = 2,
    kPrimitiveCylinder = 3,
    kPrimitiveSphere = 4
};

// "box", "cone", "cylinder", "sphere", or "Unknown".
const char* PrimitiveKindName(std::int32_t kind);
// The shape of the kind standing on node's origin, sized by size (x, y, z
// for a box; radius x and height y for a cone or cylinder; radius x for a
// sphere); an unknown kind is a sphere of radius 1.
bool BuildPrimitiveMesh(NiNode* node, std::int32_t kind, const NiPoint3& size, const NiColorA& colour);

// Segment count of the primitive cone, cylinder and sphere; ring count of the sphere.
inline constexpr std::uint32_t kPrimitiveSegments = 10;
inline constexpr std::uint32_t kPrimitiveSphereRings = 4;
