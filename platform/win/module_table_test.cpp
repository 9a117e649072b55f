#include "platform/d3d9/direct3d.h"
#include "platform/win/last_error.h"
#include "platform/win/module_table.h"

#include <gtest/gtest.h>

namespace {

TEST(WinModuleTable, LoadsTheDirect3DModuleAndFindsItsEntry) {
    win::ResetModuleTable();
    win::HMODULE hModule = win::LoadLibraryA("d3d9.dll");
    ASSERT_NE(hModule, nullptr);
    EXPECT_EQ(win::LoadLibraryA("C:\\Windows\\System32\\D3D9.DLL"), hModule);
    EXPECT_EQ(win::GetModuleLoadCount("D3D9.DLL"), 2u);
    using CreateFn = d3d9::IDirect3D9* (*)(d3d9::UINT);
    auto pfnCreate = reinterpret_cast<CreateFn>(win::GetProcAddress(hModule, "Direct3DCreate9"));
    ASSERT_NE(pfnCreate, nullptr);
    d3d9::IDirect3D9* pkDirect3D = pfnCreate(d3d9::D3D_SDK_VERSION);
    ASSERT_NE(pkDirect3D, nullptr);
    pkDirect3D->Release();
    EXPECT_EQ(win::GetProcAddress(hModule, "Direct3DCreate9Ex"), nullptr);
    EXPECT_EQ(win::GetLastError(), win::ERROR_PROC_NOT_FOUND);
    EXPECT_TRUE(win::FreeLibrary(hModule));
    EXPECT_TRUE(win::FreeLibrary(hModule));
    EXPECT_FALSE(win::FreeLibrary(hModule));
    EXPECT_EQ(win::GetModuleReferenceCount("D3D9.DLL"), 0u);
}

TEST(WinModuleTable, AHiddenOrUnknownModuleIsNotFound) {
    win::ResetModuleTable();
    win::SetModuleHidden("D3D9.DLL", true);
    EXPECT_EQ(win::LoadLibraryA("D3D9.DLL"), nullptr);
    EXPECT_EQ(win::GetLastError(), win::ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(win::LoadLibraryA("OPENGL32.DLL"), nullptr);
    EXPECT_EQ(win::GetModuleLoadCount("D3D9.DLL"), 0u);
    win::ResetModuleTable();
}

}  // namespace
