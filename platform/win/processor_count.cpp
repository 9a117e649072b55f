#include "platform/win/processor_count.h"

#include <sched.h>
#include <unistd.h>

#include <atomic>

namespace win {
namespace {

std::atomic<std::uint32_t> processorOverride{0};

std::uint32_t HostProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<std::uint32_t>(count);
    }
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<std::uint32_t>(online) : 1u;
}

}  // namespace

void GetSystemInfo(SYSTEM_INFO* info) {
    if (info == nullptr) return;
    const std::uint32_t forced = processorOverride.load(std::memory_order_relaxed);
    info->dwNumberOfProcessors = forced != 0 ? forced : HostProcessors();
    const long page = ::sysconf(_SC_PAGESIZE);
    info->dwPageSize = page > 0 ? static_cast<std::uint32_t>(page) : 4096u;
}

void SetProcessorCountOverride(std::uint32_t count) {
    processorOverride.store(count, std::memory_order_relaxed);
}

}  // namespace win
