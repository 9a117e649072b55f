#include "client/core/render/occluder.h"

NiImplementRTTI(Occluder, NiObject);
NiImplementRTTI(PlanarOccluder, Occluder);
