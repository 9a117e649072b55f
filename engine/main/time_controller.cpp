#include "engine/main/time_controller.h"

NiImplementRTTI(NiTimeController, NiObject);
