#include "client/core/client_globals.h"

ZatClient* g_pClient = nullptr;
win::HINSTANCE g_hInstance = nullptr;
win::HWND g_hWnd = nullptr;
bool g_userActivity = false;
bool g_clipboardChanged = false;
bool g_appActive = false;
std::uint32_t g_sizeType = 0;
bool g_paused = false;
win::HHOOK g_hKeyboardHook = nullptr;
bool g_winKeyHeld = false;
win::STICKYKEYS g_savedStickyKeys{8, 0};
win::TOGGLEKEYS g_savedToggleKeys{8, 0};
win::FILTERKEYS g_savedFilterKeys{24, 0, 0, 0, 0, 0};
win::HWND g_hNextClipboardViewer = nullptr;
bool g_mouseInside = false;
bool g_inTimerTick = false;
std::uint32_t g_moveTimer = 0;
