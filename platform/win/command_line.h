#pragma once
// The process command line as one wide text, and its splitting by the Windows
// rules.
#include <string>
#include <vector>

namespace win {

// Keeps the command line built from main's arguments. Each argument that is
// UTF-8 is decoded; one that is not is widened byte by byte. The arguments are
// quoted so that CommandLineToArgvW gives them back unchanged (argument 0 goes
// unquoted unless it holds a space or a tab, and cannot hold a double quote
// then).
void SetCommandLineFromArgs(int argc, const char* const* argv);

// The kept command line; before SetCommandLineFromArgs, the one built from
// /proc/self/cmdline. The text stays valid until the next SetCommandLineFromArgs.
const char16_t* GetCommandLineW();

// Splits a command line by the Windows rules:
// - argument 0 (the program) runs to the next space or tab, or, when it begins
//   with a double quote, to the next double quote; backslashes mean nothing in it;
// - the other arguments are separated by spaces and tabs outside quotes; a
//   double quote opens or closes a quoted part; 2n backslashes before a double
//   quote give n backslashes (the quote then opens or closes), 2n+1 give n
//   backslashes and a literal double quote; backslashes before anything else are
//   literal; inside a quoted part two double quotes give one literal double quote.
// An empty command line gives the program's path alone. A null one fails: no
// arguments and *argc = 0.
std::vector<std::u16string> CommandLineToArgvW(const char16_t* commandLine, int* argc);

}  // namespace win
