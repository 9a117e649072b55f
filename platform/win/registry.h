#pragma once
// A read-only registry that answers the two kinds of key the game reads:
//
//   HKEY_LOCAL_MACHINE\HARDWARE\DESCRIPTION\System\CentralProcessor\<n>
//     "~MHz"                 REG_DWORD  the processor's highest clock in MHz
//     "ProcessorNameString"  REG_SZ     the model name
//     "VendorIdentifier"     REG_SZ     the vendor ("GenuineIntel", ...)
//
// one key per processor of /proc/cpuinfo. The clock is the cpufreq maximum of
// that processor (cpuinfo_max_freq, in kHz), else that of cpu0, else the
// "cpu MHz" line of /proc/cpuinfo (the current clock, which may be scaled
// down). A fact that the system does not give is a missing value.
// Key names are matched without regard to case, as the registry does.
#include <cstdint>
#include <string>

#include "platform/win/last_error.h"
#include "platform/win/types.h"

namespace win {

// Results are the error numbers of last_error.h (ERROR_SUCCESS, ...).
using LSTATUS = std::uint32_t;
struct RegistryKey;
using HKEY = RegistryKey*;

// The predefined root, a value that no opened key ever has.
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u));

inline constexpr DWORD KEY_READ = 0x20019;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_DWORD = 4;

// Opens a key below `key` for reading; writing access is refused
// (ERROR_ACCESS_DENIED) and a key that does not exist gives ERROR_FILE_NOT_FOUND.
LSTATUS RegOpenKeyExW(HKEY key, const char16_t* subKey, DWORD options, DWORD desiredAccess, HKEY* result);

// Windows rules: with null data only the size (in bytes) is reported; a buffer
// that is too small gives ERROR_MORE_DATA and the size needed. Texts are
// UTF-16 with their terminating zero unit.
LSTATUS RegQueryValueExW(HKEY key, const char16_t* valueName, DWORD* reserved, DWORD* type,
                         std::uint8_t* data, DWORD* dataSize);

LSTATUS RegCloseKey(HKEY key);

// Test seam: reads the processor facts from other files. Empty texts restore
// "/proc/cpuinfo" and "/sys/devices/system/cpu".
void SetProcessorInfoSources(const std::string& cpuinfoPath, const std::string& cpuSysFolder);

}  // namespace win
