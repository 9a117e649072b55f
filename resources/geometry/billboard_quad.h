#pragma once
// A flat, camera-facing rectangle, optionally textured, floating above an
// object: chat bubbles and flash billboards. The caller hangs the returned
// node under its object.
#include "engine/main/billboard_node.h"
#include "engine/main/ni_color.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/shared_string.h"

class NiTexturingProperty;

// scale (when not 0) multiplies both sides; bottomAnchored stands the quad
// on the node's origin instead of centring it there. The texture rectangle
// maps vTop to the quad's top and uLeft to its left.
NiRefPtr<NiBillboardNode> BuildBillboardQuad(float width, float height, NiTexturingProperty* texturing,
                                             const NiColorA& colour, const NiSharedString& name,
                                             bool bottomAnchored, float scale, float vTop, float vBottom,
                                             float uLeft, float uRight);
