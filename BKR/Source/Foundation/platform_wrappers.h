#pragma once
// The library's few system calls that come in a wide and an 8-bit form, the
// process's system information, and the native form of library paths.
//
// This system always reports the NT family, so the wide forms are called and
// no text is converted. The window, window-class, font and text-drawing
// wrappers belong to the off-screen renderer, which draws through EGL/OSMesa
// here and needs none of them.
#include <cstdint>

#include "BKR/Source/Foundation/string.h"
#include "platform/win/handle.h"

namespace Orvo {

// Created on first use, one per process.
struct SystemInfo {
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
    std::uint32_t buildNumber = 0;
    String servicePack;
    // Always true: the wide calls are the native ones here.
    bool ntFamily = true;
    void* module = nullptr;

    static const SystemInfo& Instance();
};

// The code page of the 8-bit conversions: UTF-8 (65001).
std::uint32_t SystemCodePage();

namespace Platform {

// CreateFile with the library's text; the system's result unchanged.
win::HANDLE CreateFile(const String& path, std::uint32_t access, std::uint32_t shareMode,
                       void* securityAttributes, std::uint32_t creationDisposition,
                       std::uint32_t flagsAndAttributes, win::HANDLE templateFile);

// "file/C/x" -> "C:\x", "file/C" -> "C:\", "network/host/share" -> "\\host\share";
// other paths only have their slashes turned into backslashes.
String ToNativePath(const String& path);

}  // namespace Platform
}  // namespace Orvo
