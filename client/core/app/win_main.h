#pragma once
#include "platform/win/types.h"

// Runs the client's phases in order: create, start, run, shut down, destroy.
// Always returns 0.
int WinMain(win::HINSTANCE instance, win::HINSTANCE previous, const char16_t* commandLine, int showCommand);
