#include "platform/win/keyboard.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace win {

struct Hook {
    int id = 0;
    HOOKPROC proc = nullptr;
};

namespace {

struct KeyboardState {
    std::array<bool, 256> down{};
    std::vector<std::unique_ptr<Hook>> hooks;
};

KeyboardState& Keys() {
    static KeyboardState state;
    return state;
}

}  // namespace

HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE, DWORD) {
    if (idHook != WH_KEYBOARD_LL || proc == nullptr) return nullptr;
    auto hook = std::make_unique<Hook>();
    hook->id = idHook;
    hook->proc = proc;
    HHOOK handle = hook.get();
    // The newest hook runs first, as the system does.
    Keys().hooks.insert(Keys().hooks.begin(), std::move(hook));
    return handle;
}

bool UnhookWindowsHookEx(HHOOK hook) {
    auto& hooks = Keys().hooks;
    auto it = std::find_if(hooks.begin(), hooks.end(),
                           [hook](const std::unique_ptr<Hook>& h) { return h.get() == hook; });
    if (it == hooks.end()) return false;
    hooks.erase(it);
    return true;
}

LRESULT CallNextHookEx(HHOOK, int, WPARAM, LPARAM) { return 0; }

short GetKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) return 0;
    return Keys().down[static_cast<std::size_t>(virtualKey)] ? static_cast<short>(0x8000) : 0;
}

void SetKeyDown(int virtualKey, bool down) {
    if (virtualKey >= 0 && virtualKey <= 255) Keys().down[static_cast<std::size_t>(virtualKey)] = down;
}

bool DeliverLowLevelKey(UINT message, DWORD virtualKey, DWORD scanCode) {
    const bool isDown = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    KBDLLHOOKSTRUCT info;
    info.vkCode = virtualKey;
    info.scanCode = scanCode;
    bool swallowed = false;
    if (!Keys().hooks.empty()) {
        HOOKPROC first = Keys().hooks.front()->proc;
        swallowed = first(HC_ACTION, message, reinterpret_cast<LPARAM>(&info)) != 0;
    }
    if (!swallowed) SetKeyDown(static_cast<int>(virtualKey), isDown);
    return swallowed;
}

void ResetKeyboardForTest() {
    Keys().down.fill(false);
    Keys().hooks.clear();
}

}  // namespace win
