#include "engine/animation/key_data.h"

NiImplementRTTI(NiFloatData, NiObject);
NiImplementRTTI(NiBoolData, NiObject);
NiImplementRTTI(NiColorData, NiObject);
