#pragma once
// The surface description (format, pool, size) of the first buffer of a
// render-target group, as the render interface's screen-size and format
// checks read it.
#include "platform/d3d9/d3d9_types.h"

class NiRenderTargetGroup;

// Null group: the renderer's default group. Null when there is no renderer
// or group, the group has no first buffer, or that buffer is not a Direct3D
// buffer holding a surface.
const d3d9::D3DSURFACE_DESC* GetRenderTargetBufferDesc(NiRenderTargetGroup* pkGroup);
