// The debugger output channel. There is no attached-debugger text channel on
// this system, so the text goes to the standard error stream, where a
// debugger or a terminal shows it.
#pragma once

namespace win {

// Writes the text (UTF-16, as it stands: no line feed is added) as UTF-8 to
// the standard error stream. A null text writes nothing.
void OutputDebugStringW(const char16_t* text);
// The same with narrow (UTF-8) text, written unchanged.
void OutputDebugStringA(const char* text);

}  // namespace win
