#pragma once
// Probes for the Windows-compatibility layer that announces itself through
// extra exports of the system library. No such layer exists on this
// platform: the exports are looked up through a replaceable lookup that finds
// none, so every probe answers "absent" (tests supply exports of their own).
// The lookup runs at every call; nothing is cached.
#include <cstdint>

using CompatExportLookup = void* (*)(const char* exportName);
// Null restores the lookup that finds nothing.
void SetCompatExportLookup(CompatExportLookup lookup);

// Export signatures.
using IsTransgamingExport = int (*)();
using TGDumpExceptionInfoExport = int (*)(const void* exceptionPointers, const char* reportPath,
                                          const char* dumpPath);
using TGGetVersionExport = int (*)(char* buffer, std::uint32_t size);
using TGMACOSGetVersionExport = int (*)(std::int32_t* major, std::int32_t* minor, std::int32_t* patch);

// True when "IsTransgaming" exists and returns non-zero.
bool IsTransgaming();
// On the layer with the export: calls it and answers true (its result is not used).
bool TGDumpExceptionInfo(const void* exceptionPointers, const char* reportPath, const char* dumpPath);
// On the layer with the export: true when it returns 1.
bool TGGetVersion(char* buffer, std::uint32_t size);
bool TGMACOSGetVersion(std::int32_t* major, std::int32_t* minor, std::int32_t* patch);
