#include "client/core/interface/test_interface_testutil.h"

void ClearAllSlots() {
    for (std::uint32_t i = 0; i < ZAT_INTERFACE_SLOT_COUNT; ++i)
        ZatInterfaceManager::Get()->RemoveInterface(i);
}
