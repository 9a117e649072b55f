#pragma once
// The host path of a Windows-form path, for the files the crash and HTTP code
// write: the Windows layer's mapping, names looked up without regard to case.
#include <string>
#include <string_view>

std::string WindowsToHostPath(std::u16string_view windowsPath);
