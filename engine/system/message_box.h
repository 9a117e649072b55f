// The engine shows messages only through this replaceable function.
#pragma once

using NiMessageBoxFunction = int (*)(const char* pcText, const char* pcCaption);

// Installs the function; null restores the default (a line on standard error
// that returns 0, as there is no owner window to show a box over).
void NiSetMessageBoxFunction(NiMessageBoxFunction pfnMessageBox);
NiMessageBoxFunction NiGetMessageBoxFunction();
int NiMessageBox(const char* pcText, const char* pcCaption);
