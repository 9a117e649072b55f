// The processor facts of the configuration interface: the registry's processor
// keys, the clock measurement used when the registry has none, and the
// platform name.
#include "client/core/config/hardware_spec.h"

#include <cmath>

#include "client/core/crash/compat_probes.h"
#include "client/core/util/wide_format.h"
#include "platform/win/priority.h"
#include "platform/win/registry.h"
#include "platform/win/time.h"
#include "platform/win/timestamp_counter.h"

namespace {

// The measurement: its start and its latest sample, and the kept result.
std::uint32_t g_measuredCpuMHz = 0;
std::uint32_t g_clockStartMs = 0;
std::uint64_t g_clockStartTicks = 0;
std::uint32_t g_clockElapsedMs = 0;
std::uint64_t g_clockElapsedTicks = 0;

// Runs `read` at real-time priority, as briefly as possible, so that the two
// readings of one sample are not torn apart by the scheduler.
template <typename Read>
void ReadAtTimeCriticalPriority(Read read) {
    const win::DWORD oldClass = win::GetPriorityClass(win::GetCurrentProcess());
    const int oldPriority = win::GetThreadPriority(win::GetCurrentThread());
    win::SetPriorityClass(win::GetCurrentProcess(), win::REALTIME_PRIORITY_CLASS);
    win::SetThreadPriority(win::GetCurrentThread(), win::THREAD_PRIORITY_TIME_CRITICAL);
    read();
    win::SetPriorityClass(win::GetCurrentProcess(), oldClass);
    win::SetThreadPriority(win::GetCurrentThread(), oldPriority);
}

win::DWORD QueryCpuRegistryValue(win::HKEY key, const char16_t* name, std::uint8_t* data, win::DWORD size) {
    win::DWORD got = size;
    return win::RegQueryValueExW(key, name, nullptr, nullptr, data, &got) == win::ERROR_SUCCESS ? got : 0;
}

std::u16string CpuRegistryText(win::HKEY key, const char16_t* name) {
    std::uint8_t bytes[260] = {};
    const win::DWORD got = QueryCpuRegistryValue(key, name, bytes, sizeof bytes);
    std::u16string text;
    for (win::DWORD i = 0; i + 1 < got; i += 2) {
        const char16_t unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (unit == u'\0') break;
        text.push_back(unit);
    }
    return text;
}

}  // namespace

bool GetCpuRegistryInfo(std::vector<CpuRegistryRecord>& records) {
    for (int n = 0;; ++n) {
        char16_t path[128];
        FormatWideN(path, 128, u"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\%d", n);
        win::HKEY key = nullptr;
        if (win::RegOpenKeyExW(win::HKEY_LOCAL_MACHINE, path, 0, win::KEY_READ, &key) != win::ERROR_SUCCESS)
            break;
        CpuRegistryRecord record;
        std::uint8_t mhz[4] = {};
        if (QueryCpuRegistryValue(key, u"~MHz", mhz, sizeof mhz) != 0)
            record.mhz = static_cast<std::uint16_t>(mhz[0] | (mhz[1] << 8));
        record.name = CpuRegistryText(key, u"ProcessorNameString");
        record.vendor = CpuRegistryText(key, u"VendorIdentifier");
        win::RegCloseKey(key);
        records.push_back(std::move(record));
    }
    return !records.empty();
}

std::int32_t CpuClockStart() {
    if (!win::CanToggleCpuidFlag()) return -1;
    ReadAtTimeCriticalPriority([] {
        g_clockStartMs = win::timeGetTime();
        g_clockStartTicks = win::ReadTimeStampCounter();
    });
    return 0;
}

void CpuClockSample() {
    ReadAtTimeCriticalPriority([] {
        g_clockElapsedMs = win::timeGetTime() - g_clockStartMs;
        g_clockElapsedTicks = win::ReadTimeStampCounter() - g_clockStartTicks;
    });
}

std::uint32_t RoundCpuMHzFromClock(float clock) {
    std::uint32_t best = 60;
    float bestDistance = std::fabs(clock - 60.0f);
    for (std::uint32_t usual : {75u, 90u, 120u, 180u}) {
        const float distance = std::fabs(clock - static_cast<float>(usual));
        if (distance < bestDistance) {
            best = usual;
            bestDistance = distance;
        }
    }
    // Clocks are multiples of 50/3 MHz (a 33.3 or 66.6 MHz bus times a ratio).
    constexpr float kStep = 16.666666f;
    if (!(clock >= 0.0f && clock < 1.0e6f)) return best;  // no clock a processor has
    const std::int64_t k = static_cast<std::int64_t>(clock / kStep + 0.5f);
    const float multiple = static_cast<float>(k) * kStep;
    if (std::fabs(multiple - clock) < bestDistance) best = static_cast<std::uint32_t>((k * 4267) >> 8);
    return best;
}

std::uint32_t RoundCpuMHz() {
    if (g_clockElapsedMs == 0) return 0;
    const float clock =
        static_cast<float>(static_cast<double>(g_clockElapsedTicks) / (g_clockElapsedMs * 1000.0));
    return RoundCpuMHzFromClock(clock);
}

std::uint32_t MeasureCpuMHz() {
    if (g_measuredCpuMHz != 0) return g_measuredCpuMHz;
    if (CpuClockStart() != 0) return 0;
    do {
        CpuClockSample();
        win::Sleep(0);
    } while (g_clockElapsedMs < 1000);
    g_measuredCpuMHz = RoundCpuMHz();
    return g_measuredCpuMHz;
}

void ResetMeasuredCpuMHz() { g_measuredCpuMHz = 0; }

std::string GetPlatformName() { return IsTransgaming() ? "mac" : "pc"; }
