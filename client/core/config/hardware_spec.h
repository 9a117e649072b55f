// What the configuration interface knows of the machine: the processors (from
// the registry, or a measured clock), and the platform name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One processor key of the registry, in processor order.
struct CpuRegistryRecord {
    std::uint16_t mhz = 0;  // the low 16 bits of "~MHz"; 0 when missing
    std::u16string name;    // "ProcessorNameString"; empty when missing
    std::u16string vendor;  // "VendorIdentifier"; empty when missing
};

// Appends one record per processor key; true when there is at least one.
bool GetCpuRegistryInfo(std::vector<CpuRegistryRecord>& records);

// The processor's clock in MHz, measured over one second on the first call and
// kept from then on; 0 (not kept) when the processor cannot be measured.
std::uint32_t MeasureCpuMHz();
// The steps of the measurement: the start (0, or -1 without CPUID), one sample
// of the elapsed milliseconds and counter ticks, and the rounding of the clock
// they give to a usual clock (RoundCpuMHzFromClock).
std::int32_t CpuClockStart();
void CpuClockSample();
std::uint32_t RoundCpuMHz();
// 60, 75, 90, 120 or 180 when one of them is nearest, else the nearest
// multiple of 50/3 MHz, as (k * 4267) >> 8.
std::uint32_t RoundCpuMHzFromClock(float clockMHz);
// Forgets the kept clock (tests).
void ResetMeasuredCpuMHz();

// Spec thresholds; a machine is below a spec when any one of its values is.
struct SpecThresholds {
    std::uint32_t clockMHz;
    std::uint32_t processors;
    std::uint64_t memoryKB;
};
inline constexpr SpecThresholds kMinSpec{2100, 1, 1100000};
inline constexpr SpecThresholds kMidSpec{3000, 2, 2100000};

// "mac" under the Windows-compatibility layer (IsTransgaming), else "pc".
std::string GetPlatformName();
