#include "engine/main/ref_object.h"

std::atomic<std::uint32_t> NiRefObject::ms_uiObjects{0};
