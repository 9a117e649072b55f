#pragma once
// The host path of a Windows-form path, for the files the crash and HTTP code
// write: UTF-8, every "\" turned into "/" (the layer's root "\" is "/").
#include <string>
#include <string_view>

std::string WindowsToHostPath(std::u16string_view windowsPath);
