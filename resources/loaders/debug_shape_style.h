#pragma once
// The look shared by the debug shapes and spline ribbons: vertex colours from
// the emissive source, the see-through blending, and the material.
#include <cstddef>

#include "engine/main/alpha_property.h"
#include "engine/main/ni_color.h"
#include "engine/main/ref_ptr.h"

class NiNode;

// Blending on, testing off, test reference 254 with "greater", source alpha
// over inverse source alpha.
NiRefPtr<NiAlphaProperty> MakeDebugBlending();
// Vertex-colour property (emissive source), blending when the colour is
// see-through, the material (diffuse rgb, alpha) when asked; then the node's
// bound, properties and transforms are brought up to date.
void ApplyDebugStyle(NiNode* node, const NiColorA& colour, bool material);

// 16-bit indices reach this many vertices.
inline constexpr std::size_t kDebugMaxVertices = 65535;
