#include "client/core/processor_check.h"

#include <cstdio>

#include "platform/win/cpuid.h"
#include "platform/win/message_box.h"
#include "platform/win/process.h"

void CheckProcessor() {
    int info[4] = {0, 0, 0, 0};
    win::Cpuid(info, 0);
    const int highestLeaf = info[0];
    bool supported = false;
    for (int leaf = 0; leaf <= highestLeaf; ++leaf) {
        win::Cpuid(info, leaf);
        std::printf("\nFor InfoType %d\n", leaf);
        for (int i = 0; i < 4; ++i) std::printf("CPUInfo[%d] = 0x%x\n", i, static_cast<unsigned>(info[i]));
        if (leaf == 1) supported = (static_cast<unsigned>(info[3]) & 0x19u) != 0;
    }
    if (!supported) {
        win::MessageBoxW(nullptr, u"Zentu cannot be launched.\nUnsupported processor.", u"Error", win::MB_OK);
        win::ExitProcess(1);
    }
}
