#pragma once
// Simple coloured shapes that the resource manager builds on request (11011)
// and hands to the render or the level interface; the box and the quad are
// also built directly by the brick-building mode and the render code. Every
// builder returns a new node named by name that holds the geometry.
#include <cstdint>

#include "engine/main/av_object.h"
#include "engine/main/ni_color.h"
#include "engine/main/node.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/shared_string.h"

class NiTexturingProperty;
class ResMgrMessage11011;

NiRefPtr<NiNode> BuildDebugLine(float size, const NiColorA& colour, const NiSharedString& name);
NiRefPtr<NiNode> BuildDebugCube(float size, const NiColorA& colour, const NiSharedString& name, bool outline);
NiRefPtr<NiNode> BuildDebugBox(float minX, float maxX, float minY, float maxY, float minZ, float maxZ,
                               const NiColorA& colour, const NiSharedString& name, bool outline);
// Null when the object holds no geometry below it to measure.
NiRefPtr<NiNode> BuildDebugExtentsBox(NiAVObject* object, const NiColorA& colour, const NiSharedString& name,
                                      bool outline);
NiRefPtr<NiNode> BuildDebugSphere(float radius, std::uint32_t slices, std::uint32_t stacks,
                                  const NiColorA& colour, const NiSharedString& name, bool wire);
NiRefPtr<NiNode> BuildDebugDome(float radius, std::uint32_t slices, std::uint32_t stacks,
                                const NiColorA& colour, const NiSharedString& name, bool wire);
NiRefPtr<NiNode> BuildDebugCone(float angle, float length, std::uint32_t rings, std::uint32_t segments,
                                const NiColorA& colour, const NiSharedString& name);
NiRefPtr<NiNode> BuildDebugQuad(float size, NiTexturingProperty* texturing, const NiColorA& colour,
                                const NiSharedString& name, bool horizontal,
                                const NiPropertyList* properties);

// The model-space bounds of the geometry below node (its children, searched
// through nodes; no transforms applied). Minima start at the largest float
// and maxima at the lowest, so nothing found leaves them so.
void GetModelSpaceExtents(NiAVObject* node, float& minX, float& maxX, float& minY, float& maxY, float& minZ,
                          float& maxZ);

// Request 11011: builds the shape, hangs it under the request's node (made
// when null) and posts that node by the request's mode. False when no shape
// was built.
bool BuildDebugShape(ResMgrMessage11011& request);

// The float attribute that the render code reads as a quad's fade alpha.
inline constexpr const char* kFadeEffectAlphaName = "attr_fadeEffectAlphaValue";
