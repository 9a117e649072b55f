// Run-time loading of the few system libraries the client loads by name
// ("D3D9.DLL"): LoadLibraryA, GetProcAddress and FreeLibrary over a table of
// modules built into this program. Tests can hide a module (LoadLibraryA
// then fails with ERROR_MOD_NOT_FOUND) and count its loads.
#pragma once

#include "platform/win/types.h"

#include <cstdint>

namespace win {

inline constexpr std::uint32_t ERROR_MOD_NOT_FOUND = 126;
inline constexpr std::uint32_t ERROR_PROC_NOT_FOUND = 127;

struct Module;  // opaque
using HMODULE = Module*;
using FARPROC = void (*)();

// The name is compared without case and without a folder part.
HMODULE LoadLibraryA(const char* pcFileName);
// Null (ERROR_PROC_NOT_FOUND) for a name the module does not export.
FARPROC GetProcAddress(HMODULE hModule, const char* pcProcName);
// False for a module not loaded; the module stays until every load is freed.
bool FreeLibrary(HMODULE hModule);

// Test controls.
void SetModuleHidden(const char* pcFileName, bool bHidden);
std::uint32_t GetModuleLoadCount(const char* pcFileName);
// Loads not yet freed.
std::uint32_t GetModuleReferenceCount(const char* pcFileName);
void ResetModuleTable();

}  // namespace win
