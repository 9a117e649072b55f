#pragma once
// The window record shared by the files of the window layer (window.cpp,
// gdi.cpp). Not for use outside platform/win.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/types.h"

namespace win {

struct Window {
    std::u16string className;
    std::u16string title;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    UINT classStyle = 0;
    DWORD style = 0;
    int x = 0;  // outer rectangle = client area on the screen
    int y = 0;
    int width = 0;
    int height = 0;
    WPARAM sizeType = 0;  // SIZE_RESTORED, SIZE_MINIMIZED or SIZE_MAXIMIZED
    RECT restoreRect;     // the rectangle before maximising or minimising
    bool visible = false;
    bool trackLeave = false;
    POINT minTrack;
    // Client-area pixels, 0xAARRGGBB, rows top to bottom; resized to the
    // client size when drawn into.
    std::vector<std::uint32_t> pixels;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

// Brings the pixel surface to the window's client size (new pixels white).
void FitWindowSurface(Window& window);

}  // namespace win
