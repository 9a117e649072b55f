#include "engine/animation/interp_controller.h"

NiImplementRTTI(NiInterpController, NiTimeController);
NiImplementRTTI(NiSingleInterpController, NiInterpController);
