// The process-wide engine stream lock: it guards the release of a stream's
// objects so that loads on several threads may share objects.
#pragma once

#include "engine/system/critical_section.h"

NiTrackedCriticalSection& NiGetStreamLock();
