#pragma once
// The splash logo shown while the client starts: "logo.bmp" from the given
// folder, centred in the main window on white.
#include <string>

// The logo's path: folder, "\" when the folder is not empty, "logo.bmp";
// 260 characters at most.
std::u16string SplashLogoPath(const char16_t* folder);
void ShowSplashLogo(const char16_t* folder);
