#include "engine/main/render_target_group.h"

NiImplementRTTI(NiRenderTargetGroup, NiObject);
