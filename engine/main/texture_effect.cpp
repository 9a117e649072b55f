#include "engine/main/texture_effect.h"

NiImplementRTTI(NiTextureEffect, NiDynamicEffect);
