#include "engine/main/lod_data.h"

NiImplementRTTI(NiLODData, NiObject);
