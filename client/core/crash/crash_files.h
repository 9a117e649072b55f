#pragma once
// The two crash files: the crash log and the minidump.
#include <cstdint>

#include "platform/crash/fault_context.h"

// Writes g_crashText (8-bit) to the crash-log file; a file that cannot be
// created is skipped. Async-signal-safe.
void SaveCrashLog();

// Writes the minidump for the fault (record and registers as "exception
// pointers"; with a null record the file is created empty, as the original
// does). `inSignalHandler` leaves out everything that allocates: the
// compatibility-layer streams, the reserve-block release and g_minidumpPath
// (the host path is kept in MinidumpHostPath()).
void WriteMinidump(const crashsys::FaultRecord* record, const crashsys::FaultRegisters* registers,
                   bool inSignalHandler);
const char* MinidumpHostPath();

// Stores a copy of the bytes as user stream `type` (replacing an earlier one)
// and ORs the type into g_minidumpStreamMask.
void AddMinidumpStream(std::uint32_t type, const void* data, std::uint32_t size);

// Releases g_reserveBlock (outside signal handlers).
void ReleaseReserveBlock();
