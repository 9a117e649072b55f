#pragma once
// The crash text: its lines, the register and memory sections and the date
// stamps. Everything taking a SafeText is async-signal-safe.
#include <string>

#include "platform/crash/fault_context.h"
#include "platform/crash/safe_text.h"

// Refreshes g_dateStamp ("MM-DD-YY") and g_timeStamp ("HH-MM-SS") from the
// local time (async-signal-safe: the zone offset was taken at install).
void StampDateTime();

// "\nRegister Values:\n" and four lines of registers; with no registers
// "No CONTEXT for AppendRegisterValues\n".
void AppendRegisterValues(crashsys::SafeText& text, const crashsys::FaultRegisters* context);

// The process and machine memory figures, full (one line each) or compact
// (the form the login packet carries).
void AppendMemoryStatus(crashsys::SafeText& text, bool compact);
void AppendMemoryStatus(std::u16string& text, bool compact);

// The dash line: 100 '-' and "\n".
void AppendDashLine(crashsys::SafeText& text);

// Builds the whole crash text into g_crashText from the recorded exception.
// `callInfoCallback`: ask g_crashInfoCallback for the interfaces' text (not
// inside a signal handler, where the section reads "Failed to get additional
// information").
void BuildCrashText(const crashsys::FaultRegisters* context, bool callInfoCallback);
