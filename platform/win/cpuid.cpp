#include "platform/win/cpuid.h"

#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace win {

namespace {

CpuidHook& CpuidOverride() {
    static CpuidHook hook;
    return hook;
}

}  // namespace

void Cpuid(int info[4], int leaf) {
    std::array<std::uint32_t, 4> regs{0, 0, 0, 0};
    if (CpuidOverride()) {
        regs = CpuidOverride()(leaf);
    } else {
#if defined(__x86_64__) || defined(__i386__)
        __cpuid_count(static_cast<unsigned>(leaf), 0, regs[0], regs[1], regs[2], regs[3]);
#endif
    }
    for (int i = 0; i < 4; ++i) info[i] = static_cast<int>(regs[i]);
}

void SetCpuidHook(CpuidHook hook) { CpuidOverride() = std::move(hook); }

}  // namespace win
