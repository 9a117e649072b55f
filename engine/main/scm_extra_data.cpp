#include "engine/main/scm_extra_data.h"

NiImplementRTTI(NiSCMExtraData, NiExtraData);
