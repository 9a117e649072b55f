#pragma once
// How this layer maps the Windows path texts of the game onto the real file
// system, and back.
//
// Windows form: UTF-16, "\" (or "/") as separator, no drive letters. The host
// root "/" is the root "\" of the Windows form, so "/home/me/res" is shown as
// "\home\me\res". A leading drive ("C:\x", "c:") stands for that root, a drive
// path without a separator after the colon ("C:x") for the working folder.
//
// Names are looked up without regard to ASCII case, as Windows does: when a
// path does not exist as written, each part is matched against the folder's
// entries ("RES\Maps" finds "res/maps"). A part that matches nothing is kept as
// written, so new files and folders get the case the caller gave them. When
// several entries differ only by case, the exact spelling wins, else the first
// in byte order.
#include <string>
#include <string_view>

namespace win {

// The host path for a Windows path (no lookup of case; text only).
std::string HostPathText(std::u16string_view path);

// The host path for a Windows path, with each part looked up without regard to case.
std::string HostPath(std::u16string_view path);

// The Windows form of a host path.
std::u16string WindowsPath(std::string_view hostPath);

// True when two names are equal once ASCII letters are folded to one case.
bool NamesEqualNoCase(std::string_view a, std::string_view b);

}  // namespace win
