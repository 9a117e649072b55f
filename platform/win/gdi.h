#pragma once
// The drawing calls the game makes outside its renderer: a bitmap file loaded
// and copied into the main window (the splash logo), and white fills. A
// window's device context draws into the window's pixel surface, which the
// display backend shows (window.h: GetWindowPixels).
#include <cstdint>

#include "platform/win/types.h"

namespace win {

inline constexpr int WHITE_BRUSH = 0;
inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT LR_LOADFROMFILE = 0x00000010;
// Raster operations of BitBlt.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

struct BITMAP {
    std::int32_t bmType = 0;
    std::int32_t bmWidth = 0;
    std::int32_t bmHeight = 0;
    std::int32_t bmWidthBytes = 0;
    std::uint16_t bmPlanes = 1;
    std::uint16_t bmBitsPixel = 32;
    void* bmBits = nullptr;
};

// The stock objects are never freed; only WHITE_BRUSH exists here.
HGDIOBJ GetStockObject(int which);

HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
// A memory context that draws into the bitmap selected into it.
HDC CreateCompatibleDC(HDC dc);
bool DeleteDC(HDC dc);
// Answers the object selected before (null the first time); a bitmap only.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
bool DeleteObject(HGDIOBJ object);

// IMAGE_BITMAP from a file (LR_LOADFROMFILE, name = Windows path, found
// without regard to case) at its natural size (0, 0). Null when the file is
// missing or is not a bitmap this layer reads.
HANDLE LoadImageW(HINSTANCE instance, const WCHAR* name, UINT type, int width, int height, UINT flags);
// Fills a BITMAP for a bitmap handle; answers the bytes written (0 on failure).
int GetObjectW(HANDLE object, int size, void* out);

// Copies (SRCCOPY) from the source context's bitmap, or fills (WHITENESS,
// BLACKNESS), clipped to the destination; a window destination is shown at once.
bool BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop);

}  // namespace win
