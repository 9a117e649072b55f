#include "engine/main/gpu_program.h"

NiImplementRootRTTI(NiGPUProgram);
