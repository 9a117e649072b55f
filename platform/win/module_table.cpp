#include "platform/win/module_table.h"

#include "platform/d3d9/direct3d.h"
#include "platform/win/last_error.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <string>

namespace win {

struct Module {
    const char* pcName;
    struct Export {
        const char* pcName;
        FARPROC pfnProc;
    };
    const Export* pkExports;
    std::size_t uiExportCount;
    bool bHidden = false;
    std::uint32_t uiLoads = 0;
    std::uint32_t uiReferences = 0;
};

namespace {

const Module::Export g_akD3D9Exports[] = {
    {"Direct3DCreate9", reinterpret_cast<FARPROC>(&d3d9::Direct3DCreate9)},
};

std::mutex g_kModuleTableLock;
Module g_akModules[] = {
    {"D3D9.DLL", g_akD3D9Exports, std::size(g_akD3D9Exports)},
};

bool SameModuleName(const char* pcA, const char* pcB) {
    std::string kA(pcA);
    const std::size_t uiSlash = kA.find_last_of("\\/");
    if (uiSlash != std::string::npos) kA.erase(0, uiSlash + 1);
    const std::size_t uiLength = std::strlen(pcB);
    if (kA.size() != uiLength) return false;
    for (std::size_t i = 0; i < uiLength; ++i) {
        if (std::toupper(static_cast<unsigned char>(kA[i])) !=
            std::toupper(static_cast<unsigned char>(pcB[i]))) {
            return false;
        }
    }
    return true;
}

Module* FindModuleByName(const char* pcFileName) {
    if (!pcFileName) return nullptr;
    for (Module& kModule : g_akModules) {
        if (SameModuleName(pcFileName, kModule.pcName)) return &kModule;
    }
    return nullptr;
}

bool IsTableModule(HMODULE hModule) {
    return std::any_of(std::begin(g_akModules), std::end(g_akModules),
                       [hModule](const Module& kModule) { return &kModule == hModule; });
}

}  // namespace

HMODULE LoadLibraryA(const char* pcFileName) {
    std::lock_guard<std::mutex> kLock(g_kModuleTableLock);
    Module* pkModule = FindModuleByName(pcFileName);
    if (!pkModule || pkModule->bHidden) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    ++pkModule->uiLoads;
    ++pkModule->uiReferences;
    return pkModule;
}

FARPROC GetProcAddress(HMODULE hModule, const char* pcProcName) {
    std::lock_guard<std::mutex> kLock(g_kModuleTableLock);
    if (!hModule || !IsTableModule(hModule) || hModule->uiReferences == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    for (std::size_t i = 0; pcProcName && i < hModule->uiExportCount; ++i) {
        if (std::strcmp(hModule->pkExports[i].pcName, pcProcName) == 0) return hModule->pkExports[i].pfnProc;
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

bool FreeLibrary(HMODULE hModule) {
    std::lock_guard<std::mutex> kLock(g_kModuleTableLock);
    if (!hModule || !IsTableModule(hModule) || hModule->uiReferences == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    --hModule->uiReferences;
    return true;
}

void SetModuleHidden(const char* pcFileName, bool bHidden) {
    std::lock_guard<std::mutex> kLock(g_kModuleTableLock);
    if (Module* pkModule = FindModuleByName(pcFileName)) pkModule->bHidden = bHidden;
}

std::uint32_t GetModuleLoadCount(const char* pcFileName) {
    std::lock_guard<std::mutex> kLock(g_kModuleTableLock);
    const Module* pkModule = FindModuleByName(pcFileName);
    return pkModule ? pkModule->uiLoads : 0;
}

std::uint32_t GetModuleReferenceCount(const char* pcFileName) {
    std::lock_guard<std::mutex> kLock(g_kModuleTableLock);
    const Module* pkModule = FindModuleByName(pcFileName);
    return pkModule ? pkModule->uiReferences : 0;
}

void ResetModuleTable() {
    std::lock_guard<std::mutex> kLock(g_kModuleTableLock);
    for (Module& kModule : g_akModules) {
        kModule.bHidden = false;
        kModule.uiLoads = 0;
        kModule.uiReferences = 0;
    }
}

}  // namespace win
